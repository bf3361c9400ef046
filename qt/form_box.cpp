/*
 * Marks in quiet_, for the length of a base-class call or a rewrite, which events KeepsQuiet
 * reports as held back; outside those stretches it holds back none.
 */
#include "form_box.h"

bool FormBox::KeepsQuiet(QAccessible::Event type) const
{
    switch (quiet_) {
    case Quiet::Selection:
        return type == QAccessible::TextSelectionChanged;
    case Quiet::Edits:
        return type == QAccessible::TextRemoved || type == QAccessible::TextInserted;
    case Quiet::Nothing:
        break;
    }
    return false;
}

void FormBox::focusInEvent(QFocusEvent* event)
{
    quiet_ = Quiet::Selection;
    QLineEdit::focusInEvent(event);
    quiet_ = Quiet::Nothing;
}

void FormBox::focusOutEvent(QFocusEvent* event)
{
    quiet_ = Quiet::Selection;
    QLineEdit::focusOutEvent(event);
    quiet_ = Quiet::Nothing;
}

void FormBox::AnnounceOnceMore()
{
    if (!QAccessible::isActive())
        return;
    quiet_ = Quiet::Edits;
    const QString value = text();
    setText(QString());
    setText(value);
    // Selected while quiet_ is still Edits, which covers removal and insertion only, so this
    // selection change is not held back.
    selectAll();
    quiet_ = Quiet::Nothing;
}
