// The window's fixed layout: every control's kind, place, text and order,
// the font it is drawn in, and how it all scales.
#include "main_window.h"

#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRawFont>
#include <QTextLayout>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

enum class Kind { Label, Edit, Button };
enum class Anchor { Left, Centre };

struct Control {
    const char* name;
    Kind kind;
    QRect stored; // left, top, width, height at 96 dpi
    QString text;
    Anchor anchor = Anchor::Left;
};

const QString kBar = u"---------"_s;

// In creation order, which is also the stacking order.
const std::vector<Control>& Controls()
{
    static const std::vector<Control> controls = {
        {"Label1", Kind::Label, {137, 90, 81, 31}, kBar, Anchor::Centre},
        {"Label2", Kind::Label, {249, 90, 29, 31}, u"và "_s, Anchor::Centre},
        {"Label3", Kind::Label, {320, 92, 81, 31}, kBar, Anchor::Centre},
        {"Label4", Kind::Label, {32, 179, 40, 31}, u"Giải"_s},
        {"Label5", Kind::Label, {137, 211, 81, 31}, kBar, Anchor::Centre},
        {"Label7", Kind::Label, {320, 211, 81, 31}, kBar, Anchor::Centre},
        {"Label8", Kind::Label, {32, 337, 84, 31}, u"Đáp án: "_s},
        {"Label9", Kind::Label, {137, 337, 81, 31}, kBar, Anchor::Centre},
        {"Label11", Kind::Label, {320, 337, 81, 31}, kBar, Anchor::Centre},
        {"Label12", Kind::Label, {438, 337, 83, 31}, u"Kết luận"_s},
        {"Label13", Kind::Label, {32, 16, 249, 31}, u"So sánh hai phân số sau:"_s},
        {"Label6", Kind::Label, {255, 179, 30, 31}, u"???"_s, Anchor::Centre},
        {"Edit1", Kind::Edit, {145, 60, 60, 39}, {}},
        {"Edit2", Kind::Edit, {145, 116, 60, 39}, {}},
        {"Edit3", Kind::Edit, {329, 60, 60, 39}, {}},
        {"Edit4", Kind::Edit, {329, 116, 60, 39}, {}},
        {"Edit5", Kind::Edit, {145, 179, 60, 39}, {}},
        {"Edit6", Kind::Edit, {145, 240, 60, 39}, {}},
        {"Edit7", Kind::Edit, {329, 176, 60, 39}, {}},
        {"Edit8", Kind::Edit, {329, 240, 60, 39}, {}},
        {"Edit9", Kind::Edit, {145, 307, 60, 39}, {}},
        {"Edit10", Kind::Edit, {149, 363, 60, 39}, {}},
        {"Edit11", Kind::Edit, {329, 307, 60, 39}, {}},
        {"Edit12", Kind::Edit, {329, 363, 60, 39}, {}},
        {"Button1", Kind::Button, {438, 210, 73, 33}, u"OK"_s},
        {"Edit13", Kind::Edit, {550, 334, 105, 39}, {}},
        {"Button2", Kind::Button, {846, 333, 105, 41}, u"Kết thúc"_s},
        {"Button3", Kind::Button, {686, 334, 129, 39}, u"Làm thêm"_s},
        {"Edit14", Kind::Edit, {248, 208, 41, 39}, {}},
        {"Edit15", Kind::Edit, {249, 329, 41, 39}, {}},
    };
    return controls;
}

QString ExpectedFamily()
{
    return QFontDatabase::hasFamily(u"Segoe UI"_s) ? u"Segoe UI"_s : u"Lato"_s;
}

} // namespace

class WindowLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void window();
    void controls_data();
    void controls();
    void labelsFitTheirText();
    void stackingFollowsCreationOrder();
    void everyLetterFromTheChosenFace();
    void tabChain_data();
    void tabChain();
    void resizingMovesNothing();
    void scalesWithPixelDensity();
    void accessibleNames_data();
    void accessibleNames();

private:
    MainWindow* form = nullptr;
};

void WindowLayoutTest::init()
{
    form = new MainWindow;
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
}

void WindowLayoutTest::cleanup()
{
    delete form;
    form = nullptr;
}

void WindowLayoutTest::window()
{
    QCOMPARE(form->windowTitle(), u"1.-Mirelta (To\u00E1n 6)"_s);
    QCOMPARE(form->size(), QSize(976, 416));
    QVERIFY(form->isWindow());
    QCOMPARE(form->backgroundRole(), QPalette::Button);

    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(!(flags & Qt::FramelessWindowHint));
    QVERIFY(!(flags & Qt::MSWindowsFixedSizeDialogHint));
    QCOMPARE(form->minimumSize(), QSize(0, 0));

    QCOMPARE(form->font().pixelSize(), 23);
    QCOMPARE(form->font().weight(), QFont::Normal);
    QVERIFY(!form->font().italic() && !form->font().underline());
    QCOMPARE(form->font().family(), ExpectedFamily());
    QCOMPARE(QFontInfo(form->font()).family(), ExpectedFamily());
    QCOMPARE(QFontInfo(form->font()).pixelSize(), 23);

    // Centred on the screen it opened on, in each direction where it fits;
    // where it does not (the offscreen screen is 800 x 600), its top-left
    // corner stays inside the screen.
    const QRect screen = form->screen()->availableGeometry();
    const QRect frame = form->frameGeometry();
    auto placed = [](int start, int length, int areaStart, int areaLength) {
        return length <= areaLength ? qAbs((start + length / 2) - (areaStart + areaLength / 2)) <= 12
                                    : start == areaStart;
    };
    QVERIFY2(placed(frame.left(), frame.width(), screen.left(), screen.width()),
             qPrintable(u"frame %1+%2 on screen %3+%4"_s.arg(frame.left()).arg(frame.width()).arg(screen.left()).arg(screen.width())));
    QVERIFY2(placed(frame.top(), frame.height(), screen.top(), screen.height()),
             qPrintable(u"frame %1+%2 on screen %3+%4"_s.arg(frame.top()).arg(frame.height()).arg(screen.top()).arg(screen.height())));
}

void WindowLayoutTest::controls_data()
{
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < Controls().size(); ++i)
        QTest::newRow(Controls()[i].name) << static_cast<int>(i);
}

void WindowLayoutTest::controls()
{
    QFETCH(int, index);
    const Control& control = Controls()[static_cast<std::size_t>(index)];
    QWidget* widget = form->findChild<QWidget*>(QString::fromLatin1(control.name));
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget(), form);
    QCOMPARE(widget->font(), form->font());

    switch (control.kind) {
    case Kind::Label: {
        auto* label = qobject_cast<QLabel*>(widget);
        QVERIFY(label);
        QCOMPARE(label->text(), control.text);
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        QVERIFY(!label->autoFillBackground());
        QCOMPARE(label->geometry().top(), control.stored.top());
        QVERIFY(label->alignment() & Qt::AlignTop);
        if (control.anchor == Anchor::Centre) {
            QVERIFY(label->alignment() & Qt::AlignHCenter);
            // Centres agree to the half pixel an odd width difference leaves.
            const double stored = control.stored.left() + control.stored.width() / 2.0;
            const double now = label->geometry().left() + label->geometry().width() / 2.0;
            QVERIFY2(qAbs(stored - now) <= 0.5, qPrintable(u"centre %1, was %2"_s.arg(now).arg(stored)));
        } else {
            QVERIFY(label->alignment() & Qt::AlignLeft);
            QCOMPARE(label->geometry().left(), control.stored.left());
        }
        break;
    }
    case Kind::Edit: {
        auto* edit = qobject_cast<QLineEdit*>(widget);
        QVERIFY(edit);
        QCOMPARE(edit->geometry(), control.stored);
        QCOMPARE(edit->alignment(), Qt::AlignCenter);
        QVERIFY(!edit->isReadOnly());
        QVERIFY(edit->isEnabled());
        QVERIFY(edit->hasFrame());
        break;
    }
    case Kind::Button: {
        auto* button = qobject_cast<QPushButton*>(widget);
        QVERIFY(button);
        QCOMPARE(button->geometry(), control.stored);
        QCOMPARE(button->text(), control.text);
        QVERIFY(!button->isDefault());
        QVERIFY(button->autoDefault()); // Enter presses it while it has the focus
        // The caption fits inside the button.
        QVERIFY(button->fontMetrics().horizontalAdvance(control.text) + 8 < control.stored.width());
        break;
    }
    }
}

void WindowLayoutTest::labelsFitTheirText()
{
    for (QLabel* label : form->findChildren<QLabel*>()) {
        const QFontMetricsF metrics(label->font());
        const QRect box = label->geometry();
        QVERIFY2(box.width() >= metrics.horizontalAdvance(label->text()), qPrintable(label->objectName()));
        QVERIFY2(box.height() >= metrics.height(), qPrintable(label->objectName()));
        // Close to its text: no box larger than the text plus slack.
        QVERIFY2(box.width() <= metrics.horizontalAdvance(label->text()) + 4, qPrintable(label->objectName()));
    }
}

void WindowLayoutTest::stackingFollowsCreationOrder()
{
    QStringList children;
    for (QObject* child : form->children())
        if (child->isWidgetType())
            children << child->objectName();
    QStringList expected;
    for (const Control& control : Controls())
        expected << QString::fromLatin1(control.name);
    QCOMPARE(children, expected);

    // Each bar shows in the gap between its numerator and denominator.
    struct Bar {
        const char *label, *numerator, *denominator;
    };
    for (const Bar& bar : {Bar{"Label1", "Edit1", "Edit2"}, Bar{"Label3", "Edit3", "Edit4"},
                           Bar{"Label5", "Edit5", "Edit6"}, Bar{"Label7", "Edit7", "Edit8"},
                           Bar{"Label9", "Edit9", "Edit10"}, Bar{"Label11", "Edit11", "Edit12"}}) {
        const QRect label = form->findChild<QLabel*>(QString::fromLatin1(bar.label))->geometry();
        const int gapTop = form->findChild<QWidget*>(QString::fromLatin1(bar.numerator))->geometry().bottom() + 1;
        const int gapBottom = form->findChild<QWidget*>(QString::fromLatin1(bar.denominator))->geometry().top();
        // The dashes sit about a third of an em above the baseline.
        const QFontMetricsF metrics(form->font());
        const double dashes = label.top() + metrics.ascent() - metrics.xHeight() / 2.0;
        QVERIFY2(dashes > gapTop && dashes < gapBottom,
                 qPrintable(u"%1: dashes at %2, gap %3..%4"_s.arg(QString::fromLatin1(bar.label)).arg(dashes).arg(gapTop).arg(gapBottom)));
    }
}

void WindowLayoutTest::everyLetterFromTheChosenFace()
{
    const QString family = QFontInfo(form->font()).family();
    QStringList texts{form->windowTitle(), u"\u0110\u00FAng"_s, u"Sai"_s, u"-0123456789<>="_s};
    for (QLabel* label : form->findChildren<QLabel*>())
        texts << label->text();
    for (QPushButton* button : form->findChildren<QPushButton*>())
        texts << button->text();

    for (const QString& text : texts) {
        QVERIFY2(text.normalized(QString::NormalizationForm_C) == text, qPrintable(text));
        QTextLayout layout(text, form->font());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        QVERIFY(!runs.isEmpty());
        for (const QGlyphRun& run : runs)
            QVERIFY2(run.rawFont().familyName() == family,
                     qPrintable(u"'%1' drawn partly in %2"_s.arg(text, run.rawFont().familyName())));
        const QRawFont raw = QRawFont::fromFont(form->font());
        for (const QChar letter : text)
            QVERIFY2(raw.supportsCharacter(letter), qPrintable(QString(letter)));
    }
}

void WindowLayoutTest::tabChain_data()
{
    QTest::addColumn<bool>("okVisible");
    QTest::addColumn<QStringList>("chain");
    const QStringList withOk{u"Edit2"_s, u"Edit3"_s, u"Edit4"_s, u"Edit5"_s, u"Edit6"_s, u"Edit7"_s,
                             u"Edit8"_s, u"Edit9"_s, u"Edit10"_s, u"Edit11"_s, u"Edit12"_s, u"Button1"_s,
                             u"Edit13"_s, u"Button2"_s, u"Button3"_s, u"Edit14"_s, u"Edit15"_s, u"Edit1"_s};
    QStringList withoutOk = withOk;
    withoutOk.removeOne(u"Button1"_s);
    QTest::newRow("OK shown") << true << withOk;
    QTest::newRow("OK hidden") << false << withoutOk;
}

void WindowLayoutTest::tabChain()
{
    QFETCH(bool, okVisible);
    QFETCH(QStringList, chain);
    form->findChild<QPushButton*>(u"Button1"_s)->setVisible(okVisible);
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    QWidget* first = form->findChild<QWidget*>(u"Edit1"_s);
    first->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), first);

    QStringList visited;
    for (qsizetype i = 0; i < chain.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, chain);
}

void WindowLayoutTest::resizingMovesNothing()
{
    std::vector<QRect> before;
    const QList<QWidget*> widgets = form->findChildren<QWidget*>();
    for (QWidget* widget : widgets)
        before.push_back(widget->geometry());
    form->resize(1400, 800);
    QTRY_COMPARE(form->size(), QSize(1400, 800));
    for (qsizetype i = 0; i < widgets.size(); ++i)
        QCOMPARE(widgets[i]->geometry(), before[static_cast<std::size_t>(i)]);
}

void WindowLayoutTest::scalesWithPixelDensity()
{
    // Run once as is and once with QT_SCALE_FACTOR=1.5: the layout stays in
    // device-independent pixels and the pixels follow the density.
    const double expectedRatio = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
        ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
        : 1.0;
    QCOMPARE(form->devicePixelRatioF(), expectedRatio);
    const QPixmap shot = form->grab();
    QCOMPARE(shot.size(), QSize(qRound(976 * expectedRatio), qRound(416 * expectedRatio)));
    QCOMPARE(form->size(), QSize(976, 416));
}

void WindowLayoutTest::accessibleNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    const QStringList parts{u"t\u1EED s\u1ED1 ph\u00E2n s\u1ED1 th\u1EE9 nh\u1EA5t"_s,  // tử số phân số thứ nhất
                            u"m\u1EABu s\u1ED1 ph\u00E2n s\u1ED1 th\u1EE9 nh\u1EA5t"_s, // mẫu số phân số thứ nhất
                            u"t\u1EED s\u1ED1 ph\u00E2n s\u1ED1 th\u1EE9 hai"_s,         // tử số phân số thứ hai
                            u"m\u1EABu s\u1ED1 ph\u00E2n s\u1ED1 th\u1EE9 hai"_s};       // mẫu số phân số thứ hai
    const QStringList rows{u"\u0110\u1EC1 b\u00E0i"_s, u"Gi\u1EA3i"_s, u"\u0110\u00E1p \u00E1n"_s}; // Đề bài, Giải, Đáp án
    for (int row = 0; row < 3; ++row)
        for (int part = 0; part < 4; ++part) {
            const QString box = u"Edit%1"_s.arg(row * 4 + part + 1);
            QTest::newRow(qPrintable(box)) << box << QAccessible::EditableText << rows[row] + u": "_s + parts[part];
        }
    const QString sign = u"d\u1EA5u so s\u00E1nh"_s; // dấu so sánh
    QTest::newRow("Edit13") << u"Edit13"_s << QAccessible::EditableText << u"K\u1EBFt lu\u1EADn"_s;
    QTest::newRow("Edit14") << u"Edit14"_s << QAccessible::EditableText << rows[1] + u": "_s + sign;
    QTest::newRow("Edit15") << u"Edit15"_s << QAccessible::EditableText << rows[2] + u": "_s + sign;
    QTest::newRow("Button1") << u"Button1"_s << QAccessible::Button << u"OK"_s;
    QTest::newRow("Button2") << u"Button2"_s << QAccessible::Button << u"K\u1EBFt th\u00FAc"_s;
    QTest::newRow("Button3") << u"Button3"_s << QAccessible::Button << u"L\u00E0m th\u00EAm"_s;
}

void WindowLayoutTest::accessibleNames()
{
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QWidget* widget = form->findChild<QWidget*>(control);
    QVERIFY(widget);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QVERIFY(name.normalized(QString::NormalizationForm_C) == name);
    // Spoken, never drawn.
    if (auto* box = qobject_cast<QLineEdit*>(widget))
        QVERIFY(box->placeholderText().isEmpty() && box->toolTip().isEmpty());
}

QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
