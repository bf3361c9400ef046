// Pixel density, per monitor where the system knows it. The functions that
// tell it per window came with Windows 10: they are looked up at run time,
// so that the program still starts on Vista, 7 and 8, where the system's
// density applies.
#pragma once

#include <windows.h>

namespace mirelta::win32 {

inline constexpr UINT kDesignDpi = 96;

// The density the window is shown at.
[[nodiscard]] UINT DpiForWindow(HWND window);

// A length of the 96-dpi layout at the given density, rounded to the nearest pixel.
[[nodiscard]] inline int Scale(int value, UINT dpi)
{
    return MulDiv(value, static_cast<int>(dpi), static_cast<int>(kDesignDpi));
}

// The outer size of a window whose client area is the given size, at that density.
[[nodiscard]] SIZE FrameSizeForClient(SIZE client, DWORD style, DWORD exStyle, UINT dpi);

} // namespace mirelta::win32
