// The web page's form: over the controls the page's markup holds (written
// from the layout table at build time), gives TForm1's handlers the control
// operations they need, and calls them from the page's events. The elements
// themselves are reached through page.js.
#pragma once

#include "U_So_sanh_PS.h"
#include "form_arrangement.h"
#include "form_controls.h"

#include <array>
#include <optional>

namespace mirelta::web {

class PageForm final : private form::FormControls {
public:
    // Shows the page's controls and runs the creation handler on them: the
    // first exercise is in the boxes before the form is first painted.
    PageForm();
    PageForm(const PageForm&) = delete;
    PageForm& operator=(const PageForm&) = delete;

    [[nodiscard]] TForm1& Form() { return form_; }

    // The area the form may fill, in CSS pixels, has a new size: the form takes
    // the arrangement that shows it larger, scaled and centred in it; in an
    // area that scrolls down, scaled to its width alone, clear of a scroll bar
    // that leaves clearWidth. True when the form is taller than the area.
    bool Fit(double width, double height, bool scrolls, double clearWidth);

    // A button of the form was pressed (click, Enter or Space).
    void Clicked(form::ControlId control);
    // Tab or Shift+Tab on a control of the form: where the focus goes next,
    // round the cycle, past a hidden "OK".
    [[nodiscard]] std::optional<form::ControlId> NextTabStop(form::ControlId from, bool backwards) const;

private:
    void SetText(form::ControlId box, std::u16string_view text) override;
    std::u16string Text(form::ControlId box) const override;
    void SetDescription(form::ControlId control, std::u16string_view description) override;
    void Announce(std::u16string_view text) override;
    void SetVisible(form::ControlId control, bool visible) override;
    void MakeActiveControl(form::ControlId control) override;
    void CloseWindow() override;

    void Arrange(const form::Arrangement& arrangement);

    const form::Arrangement* arrangement_ = nullptr;
    std::array<bool, form::kControlCount> visible_;
    TForm1 form_;
};

} // namespace mirelta::web
