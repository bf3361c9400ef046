// Real keyboard and mouse input through SendInput, for the tests in the
// window's own process and for the client that drives mirelta.exe.
#pragma once

#include <windows.h>

#include <string_view>

namespace real_input {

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

// A key pressed while a modifier is held: Ctrl+A, Shift+Tab.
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
template <typename Char> void SendText(std::basic_string_view<Char> text)
{
    for (const Char unit : text) {
        INPUT keys[2]{};
        for (INPUT& input : keys) {
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = static_cast<WORD>(unit);
            input.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        keys[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        SendInput(2, keys, sizeof(INPUT));
    }
}

// The pointer's place as SendInput takes it: absolute, over the whole virtual screen.
inline INPUT PointerAt(POINT screen, DWORD buttons)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx
        = MulDiv(screen.x - GetSystemMetrics(SM_XVIRTUALSCREEN), 65535, GetSystemMetrics(SM_CXVIRTUALSCREEN) - 1);
    input.mi.dy
        = MulDiv(screen.y - GetSystemMetrics(SM_YVIRTUALSCREEN), 65535, GetSystemMetrics(SM_CYVIRTUALSCREEN) - 1);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK | buttons;
    return input;
}

// Moves the pointer and checks it arrived: under Wine a synthetic move now
// and then stays where the last one ended, so it is tried again. settle()
// lets the move be delivered.
template <typename Settle> bool MovePointer(POINT screen, Settle settle)
{
    for (int attempt = 0; attempt < 20; ++attempt) {
        INPUT move = PointerAt(screen, 0);
        SendInput(1, &move, sizeof(INPUT));
        settle();
        POINT now{};
        GetCursorPos(&now);
        if (now.x == screen.x && now.y == screen.y)
            return true;
    }
    return false;
}

// A left click at the centre of a window; false when the pointer never got
// there. The press and the release carry the place too, so that a pointer
// Wine moves back in between cannot take them elsewhere.
template <typename Settle> bool ClickOn(HWND window, Settle settle)
{
    RECT place{};
    GetWindowRect(window, &place);
    const POINT centre{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
    if (!MovePointer(centre, settle))
        return false;
    INPUT press[2] = {PointerAt(centre, MOUSEEVENTF_LEFTDOWN), PointerAt(centre, MOUSEEVENTF_LEFTUP)};
    SendInput(2, press, sizeof(INPUT));
    settle();
    return true;
}

} // namespace real_input
