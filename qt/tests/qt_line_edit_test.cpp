// What Qt's own line edit tells a screen reader, with none of the program's
// interfaces or filters in the way: the faults that BoxAccessible and FormBox
// work around. Each test fails the day a Qt release no longer has its fault,
// and says which workaround that release can do without.
#include <QAccessible>
#include <QLineEdit>
#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A line edit that says when its selection changes within its own focus
// events: Qt tells a screen reader of every selection change with the signal.
class WatchedBox final : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    enum class Within { Nothing, FocusIn, FocusOut };
    std::vector<Within> selectionChanges;

    WatchedBox(const QString& text)
        : QLineEdit(text)
    {
        connect(this, &QLineEdit::selectionChanged, this, [this] { selectionChanges.push_back(within_); });
    }

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        within_ = Within::FocusIn;
        QLineEdit::focusInEvent(event);
        within_ = Within::Nothing;
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        within_ = Within::FocusOut;
        QLineEdit::focusOutEvent(event);
        within_ = Within::Nothing;
    }

private:
    Within within_ = Within::Nothing;
};

bool Has(const std::vector<WatchedBox::Within>& changes, WatchedBox::Within within)
{
    return std::find(changes.begin(), changes.end(), within) != changes.end();
}

} // namespace

class QtLineEditTest : public QObject {
    Q_OBJECT

private slots:
    void attributesAtAnOffsetAreAnEmptyRun();
    void selectionsToldAsTheFocusMoves();
};

// Asked for the attributes at an offset of "-5", Qt's interface answers a run
// that does not cover the value (start and end at 0, Qt 6.4 and 6.8.2).
void QtLineEditTest::attributesAtAnOffsetAreAnEmptyRun()
{
    QLineEdit box(u"-5"_s);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&box);
    QVERIFY(accessible && accessible->textInterface());
    int start = -1, end = -1;
    accessible->textInterface()->attributes(1, &start, &end);
    qInfo("Qt %s answers the attributes at offset 1 of \"-5\" with the run [%d, %d)", qVersion(), start, end);
    QVERIFY2(
        !(start <= 0 && end >= 2),
        "Qt's own line edit answers one run over the value: BoxAccessible is needed only for the Qt releases before "
        "this one");
}

// As the focus moves by Tab from one box to the next, the box left drops its
// selection within its focus-out, before the next box has the focus, and the
// box reached selects its text within its focus-in: each told to a screen
// reader as a selection change (Qt 6.4 and 6.8.2).
void QtLineEditTest::selectionsToldAsTheFocusMoves()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new WatchedBox(u"-3"_s);
    auto* second = new WatchedBox(u"30"_s);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    first->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(first->hasFocus());
    first->selectAll();
    first->selectionChanges.clear();
    second->selectionChanges.clear();

    QTest::keyClick(first, Qt::Key_Tab);
    QTRY_VERIFY(second->hasFocus());
    QVERIFY2(Has(first->selectionChanges, WatchedBox::Within::FocusOut)
                 && Has(second->selectionChanges, WatchedBox::Within::FocusIn),
             "Qt's own line edit no longer changes its selection within its focus events: FormBox's quiet focus events "
             "are needed only for the Qt releases before this one");
}

QTEST_MAIN(QtLineEditTest)
#include "qt_line_edit_test.moc"
