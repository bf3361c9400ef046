// A box of the form. A line edit changes its selection as the focus moves: it
// drops it as the focus leaves, before the next control is told it has the
// focus, and selects its whole text as the focus comes in by Tab. Told to a
// screen reader, the first is "Text unselected." for the box the pupil is
// leaving, and the second reads the value before the box's name. The box's
// own focus event says both, so these are not passed on.
#pragma once

#include <QAccessible>
#include <QLineEdit>

class FormBox final : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    // Keeps the changes above from screen readers while one listens; due once
    // the application exists.
    static void KeepFocusSelectionsQuiet();

    // Tells a screen reader the box's name, value and description once more,
    // as the focus coming to it would (its text written again and selected),
    // without the removal and insertion that this takes being heard. Nothing
    // while no screen reader listens.
    void TellAgain();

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
