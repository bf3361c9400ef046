// Real input to the real Win32 window, in the test's own process: keys and
// mouse clicks through SendInput, and the window's own message loop, as the
// program runs it, to deliver them.
#pragma once

#include "main_window.h"
#include "window_scenarios.h"

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace win32_test {

using mirelta::form::ControlId;

// Runs the window's message loop until nothing is left to do, then for at
// least the given time more.
inline void Pump(mirelta::win32::MainWindow& window, DWORD milliseconds = 0)
{
    const ULONGLONG until = GetTickCount64() + milliseconds;
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT)
                continue; // a window of an earlier test was destroyed
            if (!window.PreTranslateMessage(message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        if (GetTickCount64() >= until)
            return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

inline void SendKey(WORD key, bool extended = false)
{
    INPUT keys[2]{};
    for (INPUT& input : keys) {
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.dwFlags = extended ? KEYEVENTF_EXTENDEDKEY : 0;
    }
    keys[1].ki.dwFlags |= KEYEVENTF_KEYUP;
    SendInput(2, keys, sizeof(INPUT));
}

inline void SendChord(WORD modifier, WORD key)
{
    INPUT keys[4]{};
    const WORD order[4] = {modifier, key, key, modifier};
    for (int i = 0; i < 4; ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = order[i];
        keys[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
    }
    SendInput(4, keys, sizeof(INPUT));
}

// Each UTF-16 code unit as a typed character, as an input method delivers it.
inline void SendText(std::u16string_view text)
{
    for (const char16_t unit : text) {
        INPUT keys[2]{};
        for (INPUT& input : keys) {
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = unit;
            input.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        keys[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        SendInput(2, keys, sizeof(INPUT));
    }
}

// Moves the pointer and checks it arrived: under Wine a synthetic move now
// and then stays where the last one ended, so it is tried again.
inline bool MovePointer(mirelta::win32::MainWindow& window, POINT screen)
{
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN), height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    for (int attempt = 0; attempt < 20; ++attempt) {
        INPUT move{};
        move.type = INPUT_MOUSE;
        move.mi.dx = MulDiv(screen.x - left, 65535, width - 1);
        move.mi.dy = MulDiv(screen.y - top, 65535, height - 1);
        move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
        SendInput(1, &move, sizeof(INPUT));
        Pump(window, 20);
        POINT now{};
        GetCursorPos(&now);
        if (now.x == screen.x && now.y == screen.y)
            return true;
    }
    return false;
}

class Win32Driver final : public scenarios::WindowDriver {
public:
    explicit Win32Driver(mirelta::win32::MainWindow& window) : window_(window) {}

    std::u16string Text(ControlId box) override
    {
        wchar_t text[512] = {};
        const int length = GetWindowTextW(window_.Control(box), text, 512);
        return {reinterpret_cast<const char16_t*>(text), static_cast<std::size_t>(length)};
    }

    void Type(ControlId box, std::u16string_view text, bool replace) override
    {
        Click(box);
        if (replace)
            SendChord(VK_CONTROL, 'A');
        else
            SendKey(VK_END, true);
        SendText(text);
        Pump(window_, 10);
    }

    void Click(ControlId control) override
    {
        RECT place{};
        GetWindowRect(window_.Control(control), &place);
        const POINT centre{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
        if (!MovePointer(window_, centre)) {
            pointerLost_ = true;
            return;
        }
        INPUT press[2]{};
        press[0].type = press[1].type = INPUT_MOUSE;
        press[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        press[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(2, press, sizeof(INPUT));
        Pump(window_, 20);
    }

    void Press(ControlId control, scenarios::Key key) override
    {
        HWND target = window_.Control(control);
        SetFocus(target);
        Pump(window_);
        switch (key) {
        case scenarios::Key::Return:
            SendKey(VK_RETURN);
            break;
        case scenarios::Key::Enter: // the keypad's
            SendKey(VK_RETURN, true);
            break;
        case scenarios::Key::Escape:
            SendKey(VK_ESCAPE);
            break;
        case scenarios::Key::Space:
            SendKey(VK_SPACE);
            break;
        }
        Pump(window_, 20);
    }

    bool IsVisible(ControlId control) override { return IsWindowVisible(window_.Control(control)) != FALSE; }

    std::optional<ControlId> Focused() override
    {
        HWND focus = GetFocus();
        for (const auto& spec : mirelta::form::kControls)
            if (focus && window_.Control(spec.id) == focus)
                return spec.id;
        return std::nullopt;
    }

    [[nodiscard]] bool PointerLost() const { return pointerLost_; }

private:
    mirelta::win32::MainWindow& window_;
    bool pointerLost_ = false;
};

} // namespace win32_test
