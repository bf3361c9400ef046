// The shared scenarios run on the real Qt widgets: real clicks and typed
// keys, and the whole visible state checked after every scenario. Then what
// only this toolkit's tests can reach: focus while inactive, and the ending.
#include "main_window.h"

#include "typing.h"
#include "window_scenarios.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>

using namespace Qt::StringLiterals;
using mirelta::form::ControlId;

namespace {

// MainWindow gives each widget its layout name as object name, which lets the tests find controls
// without access to its private array.
QString Name(ControlId id)
{
    const std::string_view name = mirelta::form::LayoutOf(id).name;
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// Carries out the shared scenarios' steps on one MainWindow, finding its widgets by object name
// and sending them Qt's test events. The window is borrowed and must outlive the driver.
class QtDriver final : public scenarios::WindowDriver {
public:
    explicit QtDriver(MainWindow* window)
        : window_(window)
    {
    }

    QWidget* Control(ControlId id) const { return window_->findChild<QWidget*>(Name(id)); }
    QLineEdit* Box(ControlId id) const { return window_->findChild<QLineEdit*>(Name(id)); }

    std::u16string Text(ControlId box) override { return Box(box)->text().toStdU16String(); }

    void Type(ControlId id, std::u16string_view text, bool replace) override
    {
        QLineEdit* box = Box(id);
        // The click brings the focus but may leave the cursor anywhere in the text, so a key
        // follows: Ctrl+A makes the first typed character replace everything, End makes typing
        // append. With an empty text nothing is typed, and Ctrl+A alone leaves the old text in
        // place, selected.
        QTest::mouseClick(box, Qt::LeftButton);
        if (replace)
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        else
            QTest::keyClick(box, Qt::Key_End);
        typing::TypeText(box, QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
    }

    void Click(ControlId id) override
    {
        // Whatever is at that spot takes the click, as the window system would deliver it.
        const QPoint spot = Control(id)->geometry().center();
        // childAt() passes over hidden children, so a click where a hidden button lies reaches
        // whatever shows there, or the window itself if nothing does.
        QWidget* target = window_->childAt(spot);
        if (!target)
            target = window_;
        // The spot is in the window's coordinates and mouseClick expects the target's own.
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window_, spot));
    }

    void Press(ControlId id, scenarios::Key key) override
    {
        // The key goes to whichever widget has the focus after this call, as a keyboard's would.
        // The window must be active, or there is no focus widget to receive it.
        Control(id)->setFocus(Qt::TabFocusReason);
        const Qt::Key qtKey = key == scenarios::Key::Return ? Qt::Key_Return
            : key == scenarios::Key::Enter                  ? Qt::Key_Enter
            : key == scenarios::Key::Escape                 ? Qt::Key_Escape
                                                            : Qt::Key_Space;
        QTest::keyClick(QApplication::focusWidget(), qtKey);
    }

    bool IsVisible(ControlId id) override { return Control(id)->isVisible(); }

    std::optional<std::u16string> Description(ControlId id) override
    {
        // Read through the accessibility interface, the way a screen reader gets it, and not from
        // the widget's property.
        const QString description = QAccessible::queryAccessibleInterface(Control(id))->text(QAccessible::Description);
        return std::u16string(reinterpret_cast<const char16_t*>(description.utf16()),
                              static_cast<std::size_t>(description.size()));
    }

    std::optional<ControlId> Focused() override
    {
        // Null while no window of the program has the focus; that, or a focus outside the layout's
        // controls, gives no value.
        const QWidget* focused = QApplication::focusWidget();
        for (const auto& entry : mirelta::form::kControls)
            if (focused && focused->objectName() == Name(entry.id))
                return entry.id;
        return std::nullopt;
    }

private:
    MainWindow* window_;
};

} // namespace

// Qt Test runs init and cleanup around every test function and every data row, so each scenario
// starts with a new window and its own first exercise. A slot ending in _data supplies the rows
// for the slot of the same name without the ending.
class WindowBehaviourTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void scenarios_data();
    void scenarios();
    void newExerciseWhileInactiveFocusesTheSignBoxLater();
    void endingClosesTheWindow_data();
    void endingClosesTheWindow();

private:
    MainWindow* form = nullptr;
};

void WindowBehaviourTest::init()
{
    form = new MainWindow;
    form->show();
    // Focus and key events depend on the window being active, which the window system grants some
    // time after show().
    QVERIFY(QTest::qWaitForWindowActive(form));
}

void WindowBehaviourTest::cleanup()
{
    delete form;
    form = nullptr;
}

void WindowBehaviourTest::scenarios_data()
{
    QTest::addColumn<int>("index");
    const auto& all = scenarios::All();
    // A row holds only an index, and scenarios() looks it up in All() again, so the list must keep
    // its order between the calls.
    for (std::size_t i = 0; i < all.size(); ++i)
        QTest::newRow(std::string(all[i].name).c_str()) << static_cast<int>(i);
}

void WindowBehaviourTest::scenarios()
{
    QFETCH(int, index);
    QtDriver driver(form);
    const std::vector<std::string> failures = scenarios::Run(driver, scenarios::All()[static_cast<std::size_t>(index)]);
    // All failures of a scenario are joined into one message, since QVERIFY2 leaves the function
    // at the first that fails.
    std::string report;
    for (const std::string& failure : failures)
        report += "\n  " + failure;
    QVERIFY2(failures.empty(), report.c_str());
}

void WindowBehaviourTest::newExerciseWhileInactiveFocusesTheSignBoxLater()
{
    QtDriver driver(form);
    driver.Type(ControlId::Edit3, u"7", false); // the focus is elsewhere
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!form->isActiveWindow());

    form->Form().Button3Click(); // as a click would, while the window is not active
    // The window's own focusWidget() remembers which child is to have the focus even while the
    // window is inactive. QApplication::focusWidget() names the widget that really has it, so that
    // one is compared only after activation.
    QCOMPARE(form->focusWidget(), driver.Control(ControlId::Edit14));

    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    QCOMPARE(QApplication::focusWidget(), driver.Control(ControlId::Edit14));
}

void WindowBehaviourTest::endingClosesTheWindow_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::newRow("Kết thúc") << true;
    QTest::newRow("frame's close button") << false;
}

void WindowBehaviourTest::endingClosesTheWindow()
{
    // Fetched before the timer is set, as the lambda copies the value; the lambda itself runs only
    // once exec() below is turning the loop.
    QFETCH(bool, byButton);
    // Run the real event loop: closing the one window must end it, with status 0.
    QTimer::singleShot(0, form, [this, byButton] {
        if (byButton)
            QTest::mouseClick(form->findChild<QPushButton*>(u"Button2"_s), Qt::LeftButton);
        else
            form->windowHandle()->close(); // what the window system's close request does
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // If closing does not end the loop within 5 seconds, it ends with 99, so the comparison with 0
    // fails instead of the test hanging.
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(5000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!form->isVisible());
}

// Supplies main() with a QApplication and runs the slots. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(WindowBehaviourTest)
#include "window_behaviour_test.moc"
