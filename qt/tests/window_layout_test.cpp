// The window's fixed layout: every control's kind, place, text and order,
// the font it is drawn in, and how it all scales.
#include "main_window.h"

#include "exercise_model.h"
#include "expected_layout.h"

#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRawFont>
#include <QScopeGuard>
#include <QTextLayout>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

using expected::Anchor;
using expected::Kind;

// The length is passed explicitly, so the view needs no terminating zero; fromUtf16 makes a copy,
// and the result may outlive the view.
QString ToQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// QRect takes left, top, width and height here, so its right() and bottom() lie one pixel short of
// left + width and top + height.
QRect Stored(const expected::Control& control)
{
    return {control.left, control.top, control.width, control.height};
}

// The order of this list matters: controls_data() passes indexes into it, and
// stackingFollowsCreationOrder() compares it as the order in which the window makes its controls.
const std::vector<expected::Control>& Controls()
{
    return expected::Controls();
}

// Works out the face apart from the window's own code. With neither face installed it still
// answers Lato, and window() then fails where QFontInfo reports the face really in use.
QString ExpectedFamily()
{
    return QFontDatabase::hasFamily(u"Segoe UI"_s) ? u"Segoe UI"_s : u"Lato"_s;
}

} // namespace

// Qt Test runs init() and cleanup() around each test function and around each data row, so every
// check gets a fresh window. That is why tests may resize it, hide a button or replace a box's
// text without restoring anything.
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
    void boxesAreOneRunOfText();

private:
    MainWindow* form = nullptr;
};

void WindowLayoutTest::init()
{
    form = new MainWindow;
    form->show();
    // The frame and its position are settled by the window system, so the tests wait until the
    // window is really on screen before they measure.
    QVERIFY(QTest::qWaitForWindowExposed(form));
}

void WindowLayoutTest::cleanup()
{
    delete form;
    form = nullptr;
}

void WindowLayoutTest::window()
{
    QCOMPARE(form->windowTitle(), ToQString(expected::kCaption));
    QCOMPARE(form->size(), QSize(expected::kClientWidth, expected::kClientHeight));
    QVERIFY(form->isWindow());
    QCOMPARE(form->backgroundRole(), QPalette::Button);

    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(!(flags & Qt::FramelessWindowHint));
    QVERIFY(!(flags & Qt::MSWindowsFixedSizeDialogHint));
    // A minimum of 0 x 0 means that no explicit minimum was set; together with the flags above it
    // shows that the window can be resized, which resizingMovesNothing() relies on.
    QCOMPARE(form->minimumSize(), QSize(0, 0));

    QCOMPARE(form->font().pixelSize(), 23);
    QCOMPARE(form->font().weight(), QFont::Normal);
    QVERIFY(!form->font().italic() && !form->font().underline());
    QCOMPARE(form->font().family(), ExpectedFamily());
    // font() gives back the family that was asked for, installed or not; QFontInfo gives the one
    // the font matcher settled on. Both are compared, so a silent substitute fails here.
    QCOMPARE(QFontInfo(form->font()).family(), ExpectedFamily());
    QCOMPARE(QFontInfo(form->font()).pixelSize(), 23);

    // Centred on the screen it opened on, in each direction where it fits;
    // where it does not (the offscreen screen is 800 x 600), its top-left
    // corner stays inside the screen.
    const QRect screen = form->screen()->availableGeometry();
    const QRect frame = form->frameGeometry();
    // Applied to one direction at a time. A frame 416 high on a screen 600 high has to have its
    // middle within 12 pixels of 300, so its top may lie from 80 to 104. A frame 976 wide does not
    // fit on a screen 800 wide, so its left edge must be exactly the screen's.
    auto placed = [](int start, int length, int areaStart, int areaLength) {
        return length <= areaLength ? qAbs((start + length / 2) - (areaStart + areaLength / 2)) <= 12
                                    : start == areaStart;
    };
    QVERIFY2(placed(frame.left(), frame.width(), screen.left(), screen.width()),
             qPrintable(u"frame %1+%2 on screen %3+%4"_s.arg(frame.left())
                            .arg(frame.width())
                            .arg(screen.left())
                            .arg(screen.width())));
    QVERIFY2(placed(frame.top(), frame.height(), screen.top(), screen.height()),
             qPrintable(u"frame %1+%2 on screen %3+%4"_s.arg(frame.top())
                            .arg(frame.height())
                            .arg(screen.top())
                            .arg(screen.height())));
}

// Rows carry an index rather than the control itself, which spares declaring expected::Control as
// a metatype. Each row is named after its control, so a failure says which one is wrong.
void WindowLayoutTest::controls_data()
{
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < Controls().size(); ++i)
        QTest::newRow(Controls()[i].name) << static_cast<int>(i);
}

// Finds the control by its object name, then checks it by kind. Edits and buttons must match the
// stored rectangle exactly; labels are sized to their text, so for them the top and either the
// centre or the left edge are compared, and labelsFitTheirText() covers the size.
void WindowLayoutTest::controls()
{
    QFETCH(int, index);
    const expected::Control& control = Controls()[static_cast<std::size_t>(index)];
    const QRect stored = Stored(control);
    const QString text = ToQString(control.text);
    QWidget* widget = form->findChild<QWidget*>(QString::fromLatin1(control.name));
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget(), form);
    QCOMPARE(widget->font(), form->font());

    switch (control.kind) {
    case Kind::Label: {
        auto* label = qobject_cast<QLabel*>(widget);
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        QVERIFY(!label->autoFillBackground());
        QCOMPARE(label->geometry().top(), stored.top());
        QVERIFY(label->alignment() & Qt::AlignTop);
        if (control.anchor == Anchor::Centre) {
            QVERIFY(label->alignment() & Qt::AlignHCenter);
            // Centres agree to the half pixel an odd width difference leaves.
            const double centre = stored.left() + stored.width() / 2.0;
            // Computed in doubles because QRect::center() rounds to whole pixels. A place 41 wide
            // at 100 has its centre at 120.5; a label 30 wide at 105 has it at 120.0, which is
            // half a pixel off and accepted.
            const double now = label->geometry().left() + label->geometry().width() / 2.0;
            QVERIFY2(qAbs(centre - now) <= 0.5, qPrintable(u"centre %1, was %2"_s.arg(now).arg(centre)));
        } else {
            QVERIFY(label->alignment() & Qt::AlignLeft);
            QCOMPARE(label->geometry().left(), stored.left());
        }
        break;
    }
    case Kind::Edit: {
        auto* edit = qobject_cast<QLineEdit*>(widget);
        QVERIFY(edit);
        QCOMPARE(edit->geometry(), stored);
        QCOMPARE(edit->alignment(), Qt::AlignCenter);
        QVERIFY(!edit->isReadOnly());
        QVERIFY(edit->isEnabled());
        QVERIFY(edit->hasFrame());
        break;
    }
    case Kind::Button: {
        auto* button = qobject_cast<QPushButton*>(widget);
        QVERIFY(button);
        QCOMPARE(button->geometry(), stored);
        QCOMPARE(button->text(), text);
        // Qt turns autoDefault on by itself for buttons inside a QDialog. This window is a plain
        // QWidget, so the property checked below has to be set on the button.
        QVERIFY(!button->isDefault());
        QVERIFY(button->autoDefault()); // Enter presses it while it has the focus
        // The caption fits inside the button.
        QVERIFY(button->fontMetrics().horizontalAdvance(text) + 8 < stored.width());
        break;
    }
    }
}

void WindowLayoutTest::labelsFitTheirText()
{
    for (QLabel* label : form->findChildren<QLabel*>()) {
        const QFontMetricsF metrics(label->font());
        const QRect box = label->geometry();
        // The metrics are fractional and the box is in whole pixels: for a text 40.3 wide, this
        // check and the upper bound below accept widths from 41 to 44.
        QVERIFY2(box.width() >= metrics.horizontalAdvance(label->text()), qPrintable(label->objectName()));
        QVERIFY2(box.height() >= metrics.height(), qPrintable(label->objectName()));
        // Close to its text: no box larger than the text plus slack.
        QVERIFY2(box.width() <= metrics.horizontalAdvance(label->text()) + 4, qPrintable(label->objectName()));
    }
}

// Qt keeps child widgets in stacking order, later ones painted over earlier ones, and raise() or
// lower() changes that order. Comparing children() with the expected list therefore checks both
// creation and overlap.
void WindowLayoutTest::stackingFollowsCreationOrder()
{
    QStringList children;
    for (QObject* child : form->children())
        if (child->isWidgetType())
            children << child->objectName();
    QStringList created;
    for (const expected::Control& control : Controls())
        created << QString::fromLatin1(control.name);
    QCOMPARE(children, created);

    // Each bar shows in the gap between its numerator and denominator.
    for (const expected::Bar& bar : expected::Bars()) {
        const QRect label = form->findChild<QLabel*>(QString::fromLatin1(bar.label))->geometry();
        // QRect::bottom() is the last row inside the rectangle, so the gap starts one below it: a
        // box at top 10 and 30 high has bottom 39, and its gap starts at 40.
        const int gapTop = form->findChild<QWidget*>(QString::fromLatin1(bar.numerator))->geometry().bottom() + 1;
        const int gapBottom = form->findChild<QWidget*>(QString::fromLatin1(bar.denominator))->geometry().top();
        // The dashes sit about a third of an em above the baseline.
        const QFontMetricsF metrics(form->font());
        // The text is aligned to the top of its label, so the baseline is at top + ascent, and
        // half the x-height above it approximates the dashes. With top 100, ascent 20 and x-height
        // 12 that gives 114. The label's rectangle is a whole line high, so it would not tell
        // where the bar shows.
        const double dashes = label.top() + metrics.ascent() - metrics.xHeight() / 2.0;
        QVERIFY2(dashes > gapTop && dashes < gapBottom,
                 qPrintable(u"%1: dashes at %2, gap %3..%4"_s.arg(QString::fromLatin1(bar.label))
                                .arg(dashes)
                                .arg(gapTop)
                                .arg(gapBottom)));
    }
}

void WindowLayoutTest::everyLetterFromTheChosenFace()
{
    const QString family = QFontInfo(form->font()).family();
    // The verdicts, digits and signs are listed by hand because they appear in the boxes, which
    // the loops over labels and buttons below do not visit.
    QStringList texts{form->windowTitle(), u"\u0110\u00FAng"_s, u"Sai"_s, u"-0123456789<>="_s};
    for (QLabel* label : form->findChildren<QLabel*>())
        texts << label->text();
    for (QPushButton* button : form->findChildren<QPushButton*>())
        texts << button->text();

    for (const QString& text : texts) {
        // The composed form keeps a Vietnamese letter and its accents in one character. Decomposed
        // text would hand separate combining marks to the per-character check at the end of the
        // loop.
        QVERIFY2(text.normalized(QString::NormalizationForm_C) == text, qPrintable(text));
        QTextLayout layout(text, form->font());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        // Layout falls back to another face for characters the font lacks, and such characters
        // come out as a glyph run of their own. One run with another family name is enough to show
        // a mixed text.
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

// The chain starts with the stop after Edit1, since tabChain() records the focus after each key
// press. A hidden button leaves the chain without changing the order of the rest.
void WindowLayoutTest::tabChain_data()
{
    QTest::addColumn<bool>("okVisible");
    QTest::addColumn<QStringList>("chain");
    QStringList withOk;
    for (const char* name : expected::TabChainFromEdit1())
        withOk << QString::fromLatin1(name);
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
    // QApplication::focusWidget() is null while no window of the program is active, so the window
    // must be active before the focus is set and read.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    QWidget* first = form->findChild<QWidget*>(u"Edit1"_s);
    first->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), first);

    QStringList visited;
    for (qsizetype i = 0; i < chain.size(); ++i) {
        // Each Tab goes to the widget that has the focus now, so the walk follows the real chain:
        // one missing or extra stop shifts every later entry.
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
    // The window system may apply a new size later, so this waits for it. Without the wait, the
    // geometries could be compared before the resize had taken effect.
    QTRY_COMPARE(form->size(), QSize(1400, 800));
    for (qsizetype i = 0; i < widgets.size(); ++i)
        QCOMPARE(widgets[i]->geometry(), before[static_cast<std::size_t>(i)]);
}

void WindowLayoutTest::scalesWithPixelDensity()
{
    // Run once as is and once with QT_SCALE_FACTOR=1.5: the layout stays in
    // device-independent pixels and the pixels follow the density.
    const double expectedRatio
        = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1.0;
    QCOMPARE(form->devicePixelRatioF(), expectedRatio);
    // grab() renders at the window's pixel ratio, so the pixmap's size is in device pixels: at 1.5
    // it is 1464 x 624, while size() stays 976 x 416.
    const QPixmap shot = form->grab();
    QCOMPARE(shot.size(), QSize(qRound(976 * expectedRatio), qRound(416 * expectedRatio)));
    QCOMPARE(form->size(), QSize(976, 416));
}

void WindowLayoutTest::accessibleNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    for (const expected::AccessibleName& box : expected::BoxNames())
        QTest::newRow(box.control) << QString::fromLatin1(box.control) << QAccessible::EditableText
                                   << ToQString(box.name);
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
    // Qt owns and caches this interface, so the test must not delete it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QVERIFY(name.normalized(QString::NormalizationForm_C) == name);
    // Spoken, never drawn.
    if (auto* box = qobject_cast<QLineEdit*>(widget))
        QVERIFY(box->placeholderText().isEmpty() && box->toolTip().isEmpty());
}

// A screen reader reads each value as one run of text: the attributes at any
// offset span the whole value, and the box reports its text and caret. The
// screen reader starts listening once the window is there, as a pupil may
// start one.
void WindowLayoutTest::boxesAreOneRunOfText()
{
    QAccessible::setActive(true);
    // A failed QVERIFY or QCOMPARE returns from the function at once; the guard switches
    // accessibility off on that path too, so later tests do not run with it on.
    const auto stopListening = qScopeGuard([] { QAccessible::setActive(false); });
    auto* box = form->findChild<QLineEdit*>(u"Edit1"_s);
    // Asked for after setActive(true) on purpose: when ScreenReaderWatch hears of the activation
    // it drops interfaces made earlier, so a pointer fetched before could be left dangling.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
    QVERIFY(accessible && accessible->textInterface() && accessible->editableTextInterface());
    QAccessibleTextInterface* text = accessible->textInterface();
    const int length = static_cast<int>(box->text().size());
    QVERIFY(length > 0);
    // Covers the first character, the last one and the caret position after the last: for "-5"
    // these are 0, 1 and 2, and each must answer the run [0, 2).
    for (int offset : {0, length - 1, length}) {
        int start = -1, end = -1;
        text->attributes(offset, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, length);
    }
    QCOMPARE(text->text(0, length), box->text());
    QCOMPARE(accessible->text(QAccessible::Value), box->text());
    // Edits through the interface and reads back from the box, to show that both work on the same
    // text. From here on length is the old value's, and the check below relies on index 0 alone.
    accessible->editableTextInterface()->replaceText(0, length, u"-12"_s);
    QCOMPARE(box->text(), u"-12"_s);
    QVERIFY(text->characterRect(0).width() > 0);
}

// Supplies main() with a QApplication, which widgets need. The moc include that follows is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
