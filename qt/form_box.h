// A box of the form. Qt's line edit changes its selection as the focus moves,
// and tells screen readers of it: it drops the selection as the focus leaves,
// before the next control is told it has the focus, and selects its whole
// text as the focus comes in by Tab, before its own focus event (every Qt
// release so far: 6.4 in Debian 12 and 6.8.2 in Debian 13; the test
// qt_line_edit says when one no longer does). Heard, the first is "Text
// unselected." for the box the pupil is leaving (Orca 43), and the second
// reads the value before the box's name. The box's own focus event says both,
// so the box keeps them from screen readers.
#pragma once

#include <QAccessible>
#include <QLineEdit>

class FormBox final : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    // Tells a screen reader the box's name, value and description once more,
    // as the focus coming to it would (its text written again and selected),
    // without the removal and insertion that this takes being heard. Nothing
    // while no screen reader listens.
    void AnnounceOnceMore();

    // Whether an accessibility event of this kind, raised by the box just now,
    // is kept from screen readers.
    [[nodiscard]] bool KeepsQuiet(QAccessible::Event type) const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    enum class Quiet { Nothing, Selection, Edits };
    // What the box keeps from screen readers just now.
    Quiet quiet_ = Quiet::Nothing;
};
