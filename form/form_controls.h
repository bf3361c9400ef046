// What the window's handlers need of a toolkit's controls. Each toolkit's
// window implements these for the controls it built from the layout table.
#pragma once

#include "form_layout.h"

#include <string>
#include <string_view>

namespace mirelta::form {

class FormControls {
public:
    // Replaces a box's whole text; an empty text clears it.
    virtual void SetText(ControlId box, std::u16string_view text) = 0;
    // The box's whole current text, exactly as shown.
    [[nodiscard]] virtual std::u16string Text(ControlId box) const = 0;
    // What a screen reader says of the control after its name and value, as
    // its accessible description; an empty text removes it.
    virtual void SetDescription(ControlId control, std::u16string_view description) = 0;
    // Says news to a screen reader where it happens, away from the focus; an
    // empty text withdraws the last, which is news no more. A toolkit whose
    // focus is then taken to the control that shows the news, and which reads
    // that control's description, may leave this to the focus.
    virtual void Announce(std::u16string_view text) = 0;
    // A hidden control is neither drawn, nor clickable, nor in the tab cycle.
    virtual void SetVisible(ControlId control, bool visible) = 0;
    // Gives the control the keyboard focus now if the window is active, else
    // as soon as it becomes active.
    virtual void MakeActiveControl(ControlId control) = 0;
    // Closing the main window ends the program.
    virtual void CloseWindow() = 0;

protected:
    ~FormControls() = default;
};

} // namespace mirelta::form
