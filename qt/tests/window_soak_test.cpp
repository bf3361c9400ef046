// Thousands of exercises through the real window, with whatever a pupil might
// type or paste into whichever box. After every "OK" an independent answer key
// must agree with the window, and memory must not grow.
//
// MIRELTA_SOAK_EXERCISES sets the number of exercises, MIRELTA_SOAK_SEED the
// seed of the pupil's behaviour (the exercises themselves are clock-seeded).
#include "main_window.h"

#include "fraction_oracle.h"
#include "typing.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <random>

using namespace Qt::StringLiterals;

namespace {

const QString kRight = u"\u0110\u00FAng"_s;
const QString kWrong = u"Sai"_s;

// Resident memory in KiB, from /proc/self/status.
long ResidentKiB()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

constexpr bool kSanitized =
#if defined(__SANITIZE_ADDRESS__)
    true;
#else
    false;
#endif

class Pupil {
public:
    explicit Pupil(unsigned seed)
        : random_(seed)
    {
    }

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool Chance(int percent) { return Below(100) < percent; }

    // Something to type: a sign, a look-alike, or one of the odd things that
    // arrive from keyboards, input methods and clipboards.
    QString Text() { return Chance(3) ? Long() : Short(); }

    QString Short()
    {
        // clang-format off
        static const QStringList samples = {
            u""_s, u">"_s, u"<"_s, u"="_s, u" >"_s, u"< "_s, u"=="_s, u"><"_s,
            u"\uFF1E"_s, u"\uFF1C"_s, u"\uFF1D"_s, u"\u2265"_s, u"\u2264"_s, u"\u203A"_s, u"\u2039"_s,
            u"\u02C3"_s, u"\uFE65"_s, u"\u1433"_s,                             // look-alikes of the signs
            u"=\u0338"_s, u">\u20D2"_s, u"e\u0301\u0323"_s, u"\u0301"_s,        // combining marks
            u"\U0001F600"_s, u"\U0001D7D8"_s, u"\U0002000B"_s, u"\U0001F1FB\U0001F1F3"_s, // beyond the BMP
            u"\u05D0\u05D1<"_s, u"\u0627\u0644\u0639\u062F\u062F"_s, u"\u202E>\u202C"_s,   // right to left
            u"\t"_s, u"\u0001"_s, u"\u001B"_s, u"\u007F"_s, u"\u200B"_s, u"\uFEFF"_s, u"\uFFFD"_s, // controls
            u"-2147483648"_s, u"2147483648"_s, u"99999999999999999999"_s, u"0"_s, u"-0"_s, u" -5 "_s,
            u"\u0110\u00FAng"_s, u"Sai"_s, u"D\u0301u\u0301ng"_s,
        };
        // clang-format on
        return samples.at(Below(static_cast<int>(samples.size())));
    }

    // A 10,000-character text mixing all of the above.
    QString Long()
    {
        QString text;
        text.reserve(10050);
        while (text.size() < 10000) {
            const QString piece = Short();
            text += piece.isEmpty() ? u"x"_s : piece;
        }
        return text.left(10000);
    }

private:
    std::mt19937 random_;
};

} // namespace

class WindowSoakTest : public QObject {
    Q_OBJECT

private slots:
    void longPasteIsCutAtTheBoxLimit();
    void soak();

private:
    QLineEdit* Box(const MainWindow& form, int number) const
    {
        return form.findChild<QLineEdit*>(u"Edit%1"_s.arg(number));
    }
    void Enter(QLineEdit* box, const QString& text, bool paste, bool replace);
    // The four numbers of a row, whose first box is Edit<first>.
    std::optional<oracle::Fractions> Row(const MainWindow& form, int first) const
    {
        auto text = [&](int number) { return Box(form, number)->text().toStdU16String(); };
        return oracle::Row(text(first), text(first + 1), text(first + 2), text(first + 3));
    }
};

void WindowSoakTest::Enter(QLineEdit* box, const QString& text, bool paste, bool replace)
{
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, replace ? Qt::Key_A : Qt::Key_End, replace ? Qt::ControlModifier : Qt::NoModifier);
    if (paste) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else {
        typing::TypeText(box, text);
    }
}

void WindowSoakTest::longPasteIsCutAtTheBoxLimit()
{
    MainWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const QString text = Pupil(7).Long();
    for (int number = 1; number <= 15; ++number) {
        QLineEdit* box = Box(form, number);
        Enter(box, text, true, true);
        QCOMPARE(box->text(), text.left(box->maxLength()));
        QCOMPARE(box->maxLength(), 100);
    }
    Enter(Box(form, 14), u"\U0001F600<"_s, false, true);
    QCOMPARE(Box(form, 14)->text(), u"\U0001F600<"_s);
}

void WindowSoakTest::soak()
{
    const int exercises = qEnvironmentVariableIsSet("MIRELTA_SOAK_EXERCISES")
        ? qEnvironmentVariableIntValue("MIRELTA_SOAK_EXERCISES")
        : 300;
    const unsigned seed = qEnvironmentVariableIsSet("MIRELTA_SOAK_SEED")
        ? static_cast<unsigned>(qEnvironmentVariableIntValue("MIRELTA_SOAK_SEED"))
        : 20261216U;
    Pupil pupil(seed);

    MainWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QPushButton* ok = form.findChild<QPushButton*>(u"Button1"_s);
    QPushButton* more = form.findChild<QPushButton*>(u"Button3"_s);

    auto question = [&] { return Row(form, 1); };
    std::optional<oracle::Fractions> drawn = question();
    QVERIFY(drawn && oracle::InRange(*drawn));

    int posed = 1, marked = 0, right = 0;
    long residentAt500 = -1;
    while (posed < exercises) {
        for (int edits = pupil.Below(4); edits > 0; --edits) {
            // Long texts arrive by the clipboard: nobody types ten thousand keys.
            const QString text = pupil.Text();
            Enter(Box(form, 1 + pupil.Below(15)), text, text.size() > 100 || pupil.Chance(30), pupil.Chance(50));
        }

        if (pupil.Chance(25)) // a pupil who knows the answer
            Enter(Box(form, 14), QString::fromStdU16String(oracle::Sign(*drawn)), false, true);

        if (ok->isVisible() && pupil.Chance(60)) {
            const QString typed = Box(form, 14)->text();
            QTest::mouseClick(ok, Qt::LeftButton);
            ++marked;
            const auto answer = Row(form, 9);
            QVERIFY(answer);
            QCOMPARE(answer->a, drawn->a);
            QCOMPARE(answer->b, drawn->b);
            QCOMPARE(answer->c, drawn->c);
            QCOMPARE(answer->d, drawn->d);
            QCOMPARE(Box(form, 15)->text(), QString::fromStdU16String(oracle::Sign(*answer)));
            const QString verdict = typed == Box(form, 15)->text() ? kRight : kWrong;
            QCOMPARE(Box(form, 13)->text(), verdict);
            right += verdict == kRight;
            QVERIFY(!ok->isVisible());
        } else {
            QTest::mouseClick(more, Qt::LeftButton);
            ++posed;
            drawn = question();
            QVERIFY(drawn);
            QVERIFY2(oracle::InRange(*drawn), qPrintable(u"exercise %1 out of range"_s.arg(posed)));
            QVERIFY(Box(form, 14)->text().isEmpty() && Box(form, 15)->text().isEmpty());
            QVERIFY(ok->isVisible());
            QCOMPARE(QApplication::focusWidget(), Box(form, 14));
        }
        QCoreApplication::processEvents(); // paint, as the real event loop would
        if (posed == 500 && residentAt500 < 0)
            residentAt500 = ResidentKiB();
    }

    const long residentAtEnd = ResidentKiB();
    qInfo("%d exercises, %d marked, %d right; resident %ld KiB after 500, %ld KiB at the end", posed, marked, right,
          residentAt500, residentAtEnd);
    QVERIFY(marked > 0 && right > 0);
    if (exercises >= 10000 && !kSanitized)
        QVERIFY2(residentAtEnd - residentAt500 < 1024,
                 qPrintable(u"grew by %1 KiB"_s.arg(residentAtEnd - residentAt500)));
}

QTEST_MAIN(WindowSoakTest)
#include "window_soak_test.moc"
