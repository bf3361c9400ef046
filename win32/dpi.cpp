/*
 * Finds a window's density and the outer size for a client area, preferring user32's per-window
 * functions, each looked up once and kept even when null, over the system-wide ones.
 */
#include "dpi.h"

#include "system_library.h"

namespace mirelta::win32 {
namespace {

// A user32 function that older systems lack, or null there.
template <typename FunctionType> FunctionType FromUser32(const char* name)
{
    return Function<FunctionType>(GetModuleHandleW(L"user32.dll"), name);
}

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

} // namespace

UINT DpiForWindow(HWND window)
{
    static const auto getDpiForWindow = FromUser32<GetDpiForWindowFunction>("GetDpiForWindow");
    // Zero means the handle was not valid; the system's density is used then.
    if (getDpiForWindow)
        if (const UINT dpi = getDpiForWindow(window))
            return dpi;
    // Before Windows 10 every monitor has the system's density.
    const HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : kDesignDpi;
}

SIZE FrameSizeForClient(SIZE client, DWORD style, DWORD exStyle, UINT dpi)
{
    static const auto adjustForDpi = FromUser32<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
    RECT frame{0, 0, client.cx, client.cy};
    if (!adjustForDpi || !adjustForDpi(&frame, style, FALSE, exStyle, dpi))
        AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    // Left and top go negative when adjusted: with borders of 8 and a top edge of 31, a 400 by 300
    // client becomes (-8, -31, 408, 308), so 416 by 339.
    return {frame.right - frame.left, frame.bottom - frame.top};
}

} // namespace mirelta::win32
