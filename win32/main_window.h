// The Win32 window: builds its boxes and buttons from the layout table, paints
// the labels on itself beneath them, gives TForm1's handlers the control
// operations they need, and calls them from its buttons.
#pragma once

#include "U_So_sanh_PS.h"
#include "accessible_objects.h"
#include "form_controls.h"

#include <windows.h>

#include <array>
#include <string>

namespace mirelta::win32 {

class MainWindow final : private form::FormControls {
public:
    // Creates the window, hidden, at the density of the screen it opens on,
    // then runs its creation handler: the first exercise is in the boxes
    // before the window is first shown. Handle() is null if that failed.
    explicit MainWindow(HINSTANCE instance);
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;
    ~MainWindow();

    [[nodiscard]] HWND Handle() const { return window_; }
    [[nodiscard]] HWND Control(form::ControlId id) const { return controls_[form::IndexOf(id)]; }
    [[nodiscard]] TForm1& Form() { return form_; }
    // The font the labels are painted in and the controls drawn with.
    [[nodiscard]] HFONT Font() const { return font_; }
    // How many boxes answer screen readers with their own accessible object.
    [[nodiscard]] std::size_t AccessibleBoxesServed() const { return accessibility_.Count(); }

    // The keys a dialog would handle, handled as this window wants them: Tab
    // and Shift+Tab follow the tab order, Enter presses only a focused button,
    // Esc presses nothing. True when the message was taken.
    bool PreTranslateMessage(const MSG& message);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    bool Create(HINSTANCE instance);
    void LayOut(UINT dpi);         // every control at the density, then the font
    void ApplyFont();              // the font at the current density, and the labels' boxes
    void ChooseFontAndFitLabels(); // the font for the density, and the labels sized in it
    void FitLabels(HDC dc);
    void PaintLabels(HDC dc) const;
    void MoveFocus(HWND from, bool backwards);
    void NameControls();
    [[nodiscard]] const form::ControlLayout* LayoutOfChild(HWND control) const;

    void SetText(form::ControlId box, std::u16string_view text) override;
    std::u16string Text(form::ControlId box) const override;
    void SetDescription(form::ControlId control, std::u16string_view description) override;
    void Announce(std::u16string_view text) override;
    void SetVisible(form::ControlId control, bool visible) override;
    void MakeActiveControl(form::ControlId control) override;
    void CloseWindow() override;

    HWND window_ = nullptr;
    std::array<HWND, form::kControlCount> controls_{}; // null for labels, which are painted
    std::array<RECT, form::kControlCount> labelRects_{};
    HFONT font_ = nullptr;
    UINT dpi_ = 96;
    bool themed_ = true;
    bool painted_ = false;
    HWND focusOnActivation_ = nullptr; // the control that takes the focus when the window is next activated
    AccessibleControls accessibility_;
    TForm1 form_;
};

} // namespace mirelta::win32
