/*
 * Answers a screen reader from the line edit itself: nothing is cached, so each call reads the
 * text, selection and cursor as they then stand. An end offset is one past the last character.
 * Deleting and inserting both run through replaceText, and the conversions between offsets and
 * screen positions both start from TextLeft, so the two agree.
 */
#include "box_accessible.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

BoxAccessible::BoxAccessible(QLineEdit* box)
    : QAccessibleWidget(box, QAccessible::EditableText)
{
}

QAccessibleInterface* BoxAccessible::ForBox(const QString& className, QObject* object)
{
    // Qt offers a factory the object's class names from the most derived upwards, so a subclass is
    // matched once its QLineEdit base comes up. Null leaves the object to the next factory.
    if (className == QLatin1String("QLineEdit") && object && object->isWidgetType())
        return new BoxAccessible(static_cast<QLineEdit*>(object));
    return nullptr;
}

QLineEdit* BoxAccessible::Box() const
{
    return static_cast<QLineEdit*>(widget());
}

QString BoxAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return Box()->text();
    return QAccessibleWidget::text(t);
}

void BoxAccessible::setText(QAccessible::Text t, const QString& text)
{
    if (t == QAccessible::Value && !Box()->isReadOnly())
        Box()->setText(text);
    else
        QAccessibleWidget::setText(t, text);
}

QAccessible::State BoxAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = !Box()->isReadOnly();
    s.readOnly = Box()->isReadOnly();
    s.selectableText = true;
    return s;
}

void* BoxAccessible::interface_cast(QAccessible::InterfaceType t)
{
    // The casts matter: with several base classes each interface has its own address within the
    // object, and a plain this passed as void* would give the caller the wrong one.
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

void BoxAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    // With nothing selected, or an index other than 0, both offsets stay 0.
    if (selectionIndex == 0 && Box()->hasSelectedText()) {
        *startOffset = Box()->selectionStart();
        *endOffset = Box()->selectionEnd();
    }
}

int BoxAccessible::selectionCount() const
{
    return Box()->hasSelectedText() ? 1 : 0;
}

void BoxAccessible::addSelection(int startOffset, int endOffset)
{
    // A line edit holds one selection, so adding one replaces what was selected.
    setSelection(0, startOffset, endOffset);
}

void BoxAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        Box()->deselect();
}

void BoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // The box wants a length, not an end: offsets 2 and 5 become start 2, length 3.
    if (selectionIndex == 0)
        Box()->setSelection(startOffset, endOffset - startOffset);
}

int BoxAccessible::cursorPosition() const
{
    return Box()->cursorPosition();
}

void BoxAccessible::setCursorPosition(int position)
{
    Box()->setCursorPosition(position);
}

QString BoxAccessible::text(int startOffset, int endOffset) const
{
    const QString all = Box()->text();
    // A start equal to the size passes and gives an empty string. An end past the text is cut by
    // mid: in "abcd", 2 to 9 gives "cd".
    if (startOffset < 0 || endOffset < startOffset || startOffset > all.size())
        return {};
    return all.mid(startOffset, endOffset - startOffset);
}

int BoxAccessible::characterCount() const
{
    return static_cast<int>(Box()->text().size());
}

int BoxAccessible::TextLeft() const
{
    QStyleOptionFrame option;
    option.initFrom(Box());
    const QRect contents = Box()->style()->subElementRect(QStyle::SE_LineEditContents, &option, Box());
    // With contents starting at 2 and 100 wide, a text 40 wide starts at 2 + 30 = 32, and one 120
    // wide at 2.
    const int width = QFontMetrics(Box()->font()).horizontalAdvance(Box()->text());
    // The boxes centre their text; a text wider than the box starts at its left.
    if (Box()->alignment() & Qt::AlignHCenter)
        return contents.left() + std::max(0, (contents.width() - width) / 2);
    return contents.left();
}

QRect BoxAccessible::characterRect(int offset) const
{
    const QString all = Box()->text();
    if (offset < 0 || offset >= all.size())
        return {};
    const QFontMetrics metrics(Box()->font());
    // The width of the text before the offset places the character; offset 0 adds nothing.
    const int left = TextLeft() + metrics.horizontalAdvance(all.left(offset));
    const int top = (Box()->height() - metrics.height()) / 2;
    const QRect local(left, top, metrics.horizontalAdvance(all.at(offset)), metrics.height());
    return QRect(Box()->mapToGlobal(local.topLeft()), local.size());
}

int BoxAccessible::offsetAtPoint(const QPoint& point) const
{
    const QString all = Box()->text();
    const QFontMetrics metrics(Box()->font());
    const int x = Box()->mapFromGlobal(point).x() - TextLeft();
    // Finds the first character whose right edge lies beyond x: with characters 10 wide, x = 15
    // fails against 10, passes against 20 and gives 1. Left of the text, past its end or in an
    // empty box the answer is -1. The height of the point is not looked at.
    for (int i = 0; i < all.size(); ++i)
        if (x < metrics.horizontalAdvance(all.left(i + 1)))
            return x < 0 ? -1 : i;
    return -1;
}

void BoxAccessible::scrollToSubstring(int, int)
{
    // The boxes hold short texts, shown whole.
}

QString BoxAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    // One run with no attributes of its own, over the whole text.
    *startOffset = 0;
    *endOffset = characterCount();
    (void)offset;
    return {};
}

void BoxAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, {});
}

void BoxAccessible::insertText(int offset, const QString& text)
{
    replaceText(offset, offset, text);
}

void BoxAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    if (Box()->isReadOnly())
        return;
    QString all = Box()->text();
    // The start is clamped first because it is the lower bound for the end. In a text of 4, a
    // start of 9 and an end of 2 both become 4, and the new text is appended.
    startOffset = std::clamp(startOffset, 0, static_cast<int>(all.size()));
    endOffset = std::clamp(endOffset, startOffset, static_cast<int>(all.size()));
    all.replace(startOffset, endOffset - startOffset, text);
    Box()->setText(all); // held to the box's length limit as typing is
}
