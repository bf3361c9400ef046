// The window as a pupil uses it: real clicks and typed keys, and the whole
// visible state checked after every scenario.
#include "U_So_sanh_PS.h"

#include "fraction_oracle.h"
#include "typing.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The verdicts Edit13 may hold once an exercise is answered; they are compared exactly, capitals
// and accents included.
const QString kRight = u"\u0110\u00FAng"_s;
const QString kWrong = u"Sai"_s;

// A step: type a text into a box, click a button, or press a key in the
// focused control. Texts may name signs that depend on the exercise drawn.
struct Step {
    // Type appends to what the box already holds, while Replace selects everything first, so the
    // new text takes its place.
    enum Op { Type, Replace, Click, Key } op;
    QString target; // a box or a button
    QString text;   // for Type/Replace; "{sign}" and "{other}" stand for the correct and a wrong sign
    Qt::Key key = Qt::Key_unknown;
};

// Chooses which of the two state checks a scenario ends with.
enum class State { Awaiting, Answered };

} // namespace

// A QTest column stores its values through Qt's meta-type system, so Step has to be known there;
// the macro must stand outside every namespace.
Q_DECLARE_METATYPE(Step)

class WindowBehaviourTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void scenarios_data();
    void scenarios();
    void answeredStateMarksOnce();
    void buttonsOnlyWhileFocused();
    void newExerciseWhileInactiveFocusesTheSignBoxLater();
    void endingCloseTheWindow_data();
    void endingCloseTheWindow();

private:
    QLineEdit* Box(const QString& name) const { return form->findChild<QLineEdit*>(name); }
    QLineEdit* Box(int number) const { return Box(u"Edit%1"_s.arg(number)); }
    QPushButton* Button(const QString& name) const { return form->findChild<QPushButton*>(name); }
    QString Resolve(const QString& text) const;
    void Run(const Step& step);
    void CheckAwaiting();
    void CheckAnswered();

    // Made by init() and deleted by cleanup(), so each test function and each data row gets a
    // window of its own.
    TForm1* form = nullptr;
    // Kept apart from the boxes because a scenario may type over them. Whoever presses "Làm thêm"
    // must read it again, or later checks compare with the old exercise.
    oracle::Fractions drawn{}; // the exercise as first shown in the question row
    // Recorded before the press, since the box stays editable afterwards and its later text says
    // nothing about the verdict.
    QString markedSign;        // the sign box's text when "OK" was last pressed
};

// QtTest runs this before each test function and each data row. The question row must hold four
// integers, or oracle::Row returns nothing and the test stops here.
void WindowBehaviourTest::init()
{
    form = new TForm1;
    form->show();
    // Application-wide focus exists only in an active window, so without this wait the checks on
    // QApplication::focusWidget() could fail at random.
    QVERIFY(QTest::qWaitForWindowActive(form));
    const auto question = oracle::Row(form, "Edit1", "Edit2", "Edit3", "Edit4");
    QVERIFY(question);
    drawn = *question;
}

void WindowBehaviourTest::cleanup()
{
    delete form;
    form = nullptr;
}

// Works from the drawn numbers, not from the boxes, so typing over a box changes no expected sign.
// For -3/4 and -2/5 the oracle compares -3*5 = -15 with -2*4 = -8: "{sign}" becomes "<" and
// "{other}" becomes ">". When the correct sign is ">" or "=", the other is "<", so the two always
// differ.
QString WindowBehaviourTest::Resolve(const QString& text) const
{
    const QString sign = oracle::Sign(drawn);
    const QString other = sign == u"<"_s ? u">"_s : u"<"_s;
    return QString(text).replace(u"{sign}"_s, sign).replace(u"{other}"_s, other);
}

// A failed check in here returns from Run() only, not from the test that called it; a caller with
// more steps to do has to ask QTest::currentTestFailed().
void WindowBehaviourTest::Run(const Step& step)
{
    switch (step.op) {
    case Step::Type:
    case Step::Replace: {
        QLineEdit* box = Box(step.target);
        // A real click gives the box the focus, as a pupil would; the next line proves that it
        // took it.
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), box);
        // The click may leave the caret anywhere in the text, so End is pressed before appending;
        // Ctrl+A makes the typed text overwrite the old one.
        if (step.op == Step::Replace)
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        else
            QTest::keyClick(box, Qt::Key_End);
        // Placeholders are resolved at the moment of typing, so after "Làm thêm" they follow the
        // new exercise.
        typing::TypeText(box, Resolve(step.text));
        break;
    }
    case Step::Click: {
        QPushButton* button = Button(step.target);
        // A step aimed at a hidden button fails here instead of sending it a click that no pupil
        // could make.
        QVERIFY(button->isVisible());
        if (step.target == u"Button1"_s)
            markedSign = Box(14)->text();
        QTest::mouseClick(button, Qt::LeftButton);
        if (step.target == u"Button3"_s) { // a new exercise: the oracle follows it
            const auto question = oracle::Row(form, "Edit1", "Edit2", "Edit3", "Edit4");
            QVERIFY(question);
            drawn = *question;
        }
        break;
    }
    case Step::Key:
        QTest::keyClick(QApplication::focusWidget(), step.key);
        break;
    }
}

// The state before "OK" is pressed. The sign box's content is left out on purpose:
// buttonsOnlyWhileFocused() calls this with a sign already typed.
void WindowBehaviourTest::CheckAwaiting()
{
    QVERIFY(oracle::InRange(drawn));
    // The solution row repeats the question's numbers.
    const auto solution = oracle::Row(form, "Edit5", "Edit6", "Edit7", "Edit8");
    QVERIFY(solution);
    QCOMPARE(solution->a, drawn.a);
    QCOMPARE(solution->b, drawn.b);
    QCOMPARE(solution->c, drawn.c);
    QCOMPARE(solution->d, drawn.d);
    // These are the answer row, the verdict and the correct sign; any text left in them would give
    // the answer away or belong to the last exercise.
    for (int box : {9, 10, 11, 12, 13, 15})
        QVERIFY2(Box(box)->text().isEmpty(), qPrintable(u"Edit%1 holds '%2'"_s.arg(box).arg(Box(box)->text())));
    QVERIFY(Button(u"Button1"_s)->isVisible());
    QCOMPARE(QApplication::focusWidget(), Box(14));
}

// The state after "OK". Both lower rows are compared with the drawn numbers, so whatever was typed
// over them before the press must be gone.
void WindowBehaviourTest::CheckAnswered()
{
    const auto solution = oracle::Row(form, "Edit5", "Edit6", "Edit7", "Edit8");
    const auto answer = oracle::Row(form, "Edit9", "Edit10", "Edit11", "Edit12");
    QVERIFY(solution && answer);
    for (const oracle::Fractions& row : {*solution, *answer}) {
        QCOMPARE(row.a, drawn.a);
        QCOMPARE(row.b, drawn.b);
        QCOMPARE(row.c, drawn.c);
        QCOMPARE(row.d, drawn.d);
    }
    QCOMPARE(Box(15)->text(), oracle::Sign(*answer));
    // Exact comparison without trimming: "<" with a space on either side counts as wrong. It uses
    // the recorded sign, so correcting the box after "OK" does not change the expected verdict.
    QCOMPARE(Box(13)->text(), markedSign == Box(15)->text() ? kRight : kWrong);
    QVERIFY(!Button(u"Button1"_s)->isVisible());
}

// Values in a row follow the order of the columns. The verdict is read only in answered rows, and
// the sign box's text may use the same placeholders as the steps.
void WindowBehaviourTest::scenarios_data()
{
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<State>("state");
    QTest::addColumn<QString>("verdict"); // when answered
    QTest::addColumn<QString>("signBox"); // Edit14 at the end
    QTest::addColumn<QString>("firstBox"); // Edit1 at the end; empty: the drawn number

    const Step ok{Step::Click, u"Button1"_s, {}};
    const Step more{Step::Click, u"Button3"_s, {}};
    auto type = [](const char* box, const QString& text) { return Step{Step::Type, QString::fromLatin1(box), text}; };

    QTest::newRow("start-up") << QList<Step>{} << State::Awaiting << QString() << QString() << QString();
    QTest::newRow("OK, correct sign") << QList<Step>{type("Edit14", u"{sign}"_s), ok} << State::Answered << kRight
                                      << u"{sign}"_s << QString();
    QTest::newRow("OK, wrong sign") << QList<Step>{type("Edit14", u"{other}"_s), ok} << State::Answered << kWrong
                                    << u"{other}"_s << QString();
    // An empty box equals none of the three signs, so it is marked wrong.
    QTest::newRow("OK, empty") << QList<Step>{ok} << State::Answered << kWrong << QString() << QString();
    QTest::newRow("OK, space before") << QList<Step>{type("Edit14", u" {sign}"_s), ok} << State::Answered << kWrong
                                      << u" {sign}"_s << QString();
    QTest::newRow("OK, space after") << QList<Step>{type("Edit14", u"{sign} "_s), ok} << State::Answered << kWrong
                                     << u"{sign} "_s << QString();
    // The full-width character is not the ASCII ">", so it is wrong even where ">" is the correct
    // sign.
    QTest::newRow("OK, full-width sign") << QList<Step>{type("Edit14", u"\uFF1E"_s), ok} << State::Answered << kWrong
                                         << u"\uFF1E"_s << QString();
    QTest::newRow("Làm thêm before OK") << QList<Step>{type("Edit14", u"{sign}"_s), more} << State::Awaiting
                                        << QString() << QString() << QString();
    QTest::newRow("Làm thêm after OK") << QList<Step>{type("Edit14", u"{sign}"_s), ok, more} << State::Awaiting
                                       << QString() << QString() << QString();
    // Edit1 keeps the typed -1000, while the lower rows and the verdict still follow the drawn
    // number.
    QTest::newRow("typed over Edit1, then OK")
        << QList<Step>{Step{Step::Replace, u"Edit1"_s, u"-1000"_s}, type("Edit14", u"{sign}"_s), ok}
        << State::Answered << kRight << u"{sign}"_s << u"-1000"_s;
    // A zero denominator and letters must not disturb the marking; "OK" puts the drawn numbers
    // back into the row.
    QTest::newRow("typed over the solution row, then OK")
        << QList<Step>{Step{Step::Replace, u"Edit6"_s, u"0"_s}, Step{Step::Replace, u"Edit8"_s, u"abc"_s},
                       type("Edit14", u"{sign}"_s), ok}
        << State::Answered << kRight << u"{sign}"_s << QString();
    // The wrong sign typed into the answer's box must be overwritten, not added to, by the press.
    QTest::newRow("typed into Edit15 before OK")
        << QList<Step>{type("Edit15", u"{other}"_s), type("Edit14", u"{sign}"_s), ok} << State::Answered << kRight
        << u"{sign}"_s << QString();
    // The box ends with the correct sign, yet the verdict stays the one given at the press.
    QTest::newRow("typed into the sign box after OK")
        << QList<Step>{type("Edit14", u"{other}"_s), ok, Step{Step::Replace, u"Edit14"_s, u"{sign}"_s}}
        << State::Answered << kWrong << u"{sign}"_s << QString();
    QTest::newRow("Làm thêm twice") << QList<Step>{ok, more, more} << State::Awaiting << QString() << QString()
                                    << QString();
}

void WindowBehaviourTest::scenarios()
{
    QFETCH(QList<Step>, steps);
    QFETCH(State, state);
    QFETCH(QString, verdict);
    QFETCH(QString, signBox);
    QFETCH(QString, firstBox);

    for (const Step& step : steps) {
        Run(step);
        // Stops at the first failed step, since the later ones would act on a window in an
        // unexpected state.
        if (QTest::currentTestFailed())
            return;
    }

    if (state == State::Awaiting) {
        CheckAwaiting();
    } else {
        CheckAnswered();
        // CheckAnswered() derives the verdict from the recorded sign; the column states it
        // outright, so a mistake in that derivation shows too.
        QCOMPARE(Box(13)->text(), verdict);
    }
    // Resolved after the last step, against the exercise then on show.
    QCOMPARE(Box(14)->text(), Resolve(signBox));
    QCOMPARE(Box(1)->text(), firstBox.isEmpty() ? QString::number(drawn.a) : firstBox);
    QCOMPARE(Box(2)->text(), QString::number(drawn.b));
    QCOMPARE(Box(3)->text(), QString::number(drawn.c));
    QCOMPARE(Box(4)->text(), QString::number(drawn.d));
}

void WindowBehaviourTest::answeredStateMarksOnce()
{
    Run({Step::Type, u"Edit14"_s, u"{other}"_s});
    Run({Step::Click, u"Button1"_s, {}});
    QCOMPARE(Box(13)->text(), kWrong);
    // The hidden "OK" can be neither clicked nor reached: Enter in the sign
    // box, or a mouse click where "OK" was, marks nothing again.
    Run({Step::Replace, u"Edit14"_s, u"{sign}"_s});
    QTest::keyClick(Box(14), Qt::Key_Return);
    // A hidden button keeps its geometry, so its centre still tells where "OK" was; the click goes
    // to the form itself.
    QTest::mouseClick(form, Qt::LeftButton, {}, Button(u"Button1"_s)->geometry().center());
    QCOMPARE(Box(13)->text(), kWrong);
    QVERIFY(!Button(u"Button1"_s)->isVisible());
}

void WindowBehaviourTest::buttonsOnlyWhileFocused()
{
    // No default button: Enter and Esc in the sign box press nothing.
    typing::TypeText(Box(14), Resolve(u"{sign}"_s));
    QTest::keyClick(Box(14), Qt::Key_Return);
    QTest::keyClick(Box(14), Qt::Key_Enter);
    QTest::keyClick(Box(14), Qt::Key_Escape);
    // Passing here shows that none of the three keys marked the sign or drew a new exercise.
    CheckAwaiting();
    QVERIFY(form->isVisible());

    // Enter on the focused "OK" presses it.
    markedSign = Box(14)->text();
    // The press bypasses Run(), which is why the sign was recorded by hand just before.
    Button(u"Button1"_s)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Button(u"Button1"_s), Qt::Key_Return);
    CheckAnswered();
    QCOMPARE(Box(13)->text(), kRight);

    // Space on the focused "Làm thêm" presses it; the caret returns to the sign box.
    Button(u"Button3"_s)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Button(u"Button3"_s), Qt::Key_Space);
    const auto question = oracle::Row(form, "Edit1", "Edit2", "Edit3", "Edit4");
    QVERIFY(question);
    // Taken over by hand, as Run() does for a clicked "Làm thêm".
    drawn = *question;
    CheckAwaiting();
    QVERIFY(Box(14)->text().isEmpty());
}

void WindowBehaviourTest::newExerciseWhileInactiveFocusesTheSignBoxLater()
{
    // Moves the focus to Edit3, so that finding it in the sign box later can only come from the
    // new exercise.
    Run({Step::Type, u"Edit3"_s, u"7"_s}); // the focus is elsewhere
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!form->isActiveWindow());

    form->Button3Click(); // as a click would, while the window is not active
    // The form's own focusWidget() names the child that will get the focus on activation, even
    // while another window is active.
    QCOMPARE(form->focusWidget(), Box(14));

    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    QCOMPARE(QApplication::focusWidget(), Box(14));
}

void WindowBehaviourTest::endingCloseTheWindow_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::newRow("Kết thúc") << true;
    QTest::newRow("frame's close button") << false;
}

void WindowBehaviourTest::endingCloseTheWindow()
{
    QFETCH(bool, byButton);
    // Run the real event loop: closing the one window must end it, with status 0.
    QTimer::singleShot(0, form, [this, byButton] {
        if (byButton)
            QTest::mouseClick(Button(u"Button2"_s), Qt::LeftButton);
        else
            form->windowHandle()->close(); // what the window system's close request does
    });
    // If closing does not end the loop, this makes exec() return 99 after five seconds, so the
    // comparison fails instead of the test hanging.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(5000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!form->isVisible());
}

QTEST_MAIN(WindowBehaviourTest)
#include "window_behaviour_test.moc"
