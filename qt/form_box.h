// A box of the form. A line edit changes its selection as the focus moves: it
// drops it as the focus leaves, before the next control is told it has the
// focus, and selects its whole text as the focus comes in by Tab. Told to a
// screen reader, the first is "Text unselected." for the box the pupil is
// leaving, and the second reads the value before the box's name. The box's
// own focus event says both, so these are not passed on where they are heard:
// with Qt 6.4 under Orca 43 (Debian 12). With Qt 6.8 under Orca 48 (Debian
// 13) neither is heard, and the box passes them on; the Qt releases between
// are taken to need it until heard.
#pragma once

#include <QAccessible>
#include <QLineEdit>
#include <QtGlobal>

#define MIRELTA_QUIET_FOCUS_SELECTIONS (QT_VERSION < QT_VERSION_CHECK(6, 8, 0))

class FormBox final : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    // Keeps the changes above, and those of AnnounceOnceMore, from screen
    // readers while one listens; due once the application exists.
    static void KeepFocusSelectionsQuiet();

    // Tells a screen reader the box's name, value and description once more,
    // as the focus coming to it would (its text written again and selected),
    // without the removal and insertion that this takes being heard. Nothing
    // while no screen reader listens.
    void AnnounceOnceMore();

    // Whether an accessibility event of this kind, raised by the box just now,
    // is kept from screen readers.
    [[nodiscard]] bool KeepsQuiet(QAccessible::Event type) const;

protected:
#if MIRELTA_QUIET_FOCUS_SELECTIONS
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
#endif

private:
    enum class Quiet { Nothing, Selection, Edits };
    // What the box keeps from screen readers just now.
    Quiet quiet_ = Quiet::Nothing;
};
