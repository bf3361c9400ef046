// Real input to the real Win32 window, in the test's own process: keys and
// mouse clicks through SendInput, and the window's own message loop, as the
// program runs it, to deliver them.
#pragma once

#include "main_window.h"
#include "real_input.h"
#include "window_scenarios.h"

#include <windows.h>

#include <oleacc.h>

#include <optional>
#include <string>
#include <string_view>

namespace win32_test {

using mirelta::form::ControlId;

// Runs the window's message loop until nothing is left to do, then for at
// least the given time more.
inline void Pump(mirelta::win32::MainWindow& window, DWORD milliseconds = 0)
{
    // With 0 milliseconds the loop empties the queue and normally returns at once; with 20 it
    // keeps delivering what arrives until 20 ms have passed.
    const ULONGLONG until = GetTickCount64() + milliseconds;
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT)
                continue; // a window of an earlier test was destroyed
            // A message the window has taken must not be dispatched as well, or a key such as Tab
            // would act twice.
            if (!window.PreTranslateMessage(message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        if (GetTickCount64() >= until)
            return;
        // Sleeps until input arrives, but 5 ms at most, so the deadline is met closely without a
        // busy loop.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

class Win32Driver final : public scenarios::WindowDriver {
public:
    explicit Win32Driver(mirelta::win32::MainWindow& window)
        : window_(window)
    {
    }

    std::u16string Text(ControlId box) override
    {
        wchar_t text[512] = {};
        const int length = GetWindowTextW(window_.Control(box), text, 512);
        return {reinterpret_cast<const char16_t*>(text), static_cast<std::size_t>(length)};
    }

    // The click gives the box the focus. Ctrl+A then selects the old text so that typing replaces
    // it, while End puts the caret after it so that typing appends.
    void Type(ControlId box, std::u16string_view text, bool replace) override
    {
        Click(box);
        if (replace)
            real_input::SendChord(VK_CONTROL, 'A');
        else
            real_input::SendKey(VK_END, true);
        real_input::SendText(text);
        Pump(window_, 10);
    }

    void Click(ControlId control) override
    {
        // A lost pointer is remembered, not reported here, and the scenario carries on; the test
        // asks PointerLost afterwards.
        if (!real_input::ClickOn(window_.Control(control), [this] { Pump(window_, 20); }))
            pointerLost_ = true;
    }

    void Press(ControlId control, scenarios::Key key) override
    {
        HWND target = window_.Control(control);
        // The focus is set directly, without the mouse, so pressing a button's key does not click
        // it first. The pump lets the focus change be handled before the key arrives.
        SetFocus(target);
        Pump(window_);
        switch (key) {
        case scenarios::Key::Return:
            real_input::SendKey(VK_RETURN);
            break;
        case scenarios::Key::Enter: // the keypad's
            // Both Enter keys share one virtual key code; the extended flag is what marks the
            // keypad's.
            real_input::SendKey(VK_RETURN, true);
            break;
        case scenarios::Key::Escape:
            real_input::SendKey(VK_ESCAPE);
            break;
        case scenarios::Key::Space:
            real_input::SendKey(VK_SPACE);
            break;
        }
        Pump(window_, 20);
    }

    // IsWindowVisible also looks at the parents, so this is false for each control while the
    // window itself is hidden.
    bool IsVisible(ControlId control) override { return IsWindowVisible(window_.Control(control)) != FALSE; }

    std::optional<std::u16string> Description(ControlId control) override
    {
        // The boxes answer with their own objects once the window has been painted.
        const ULONGLONG until = GetTickCount64() + 5000;
        while (window_.AccessibleBoxesServed() == 0 && GetTickCount64() < until)
            Pump(window_, 10);
        // __uuidof: MinGW-w64's liboleacc.a links IID_IAccessible to an import thunk.
        IAccessible* accessible = nullptr;
        if (AccessibleObjectFromWindow(window_.Control(control), static_cast<DWORD>(OBJID_CLIENT),
                                       __uuidof(IAccessible), reinterpret_cast<void**>(&accessible))
            != S_OK)
            return u"(no accessible object)";
        VARIANT self{};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR description = nullptr;
        accessible->get_accDescription(self, &description);
        std::u16string text = description ? reinterpret_cast<const char16_t*>(description) : u"";
        SysFreeString(description);
        accessible->Release();
        return text;
    }

    std::optional<ControlId> Focused() override
    {
        HWND focus = GetFocus();
        // Labels have null handles, so without the test on focus, having no focus at all would
        // match the first label.
        for (const auto& entry : mirelta::form::kControls)
            if (focus && window_.Control(entry.id) == focus)
                return entry.id;
        return std::nullopt;
    }

    [[nodiscard]] bool PointerLost() const { return pointerLost_; }

private:
    mirelta::win32::MainWindow& window_;
    // Once set it stays set, so one question at the end covers every click.
    bool pointerLost_ = false;
};

} // namespace win32_test
