// The window's font at a pixel density.
#pragma once

#include <windows.h>

namespace mirelta::win32 {

// The layout's face, height and weight at the density. Where the face the
// system gives for it lacks a character the window draws, the first
// installed face that has them all takes its place; failing that, the
// layout's face stays. The faces are tried in the given DC, one of the
// window's. The caller owns the font.
[[nodiscard]] HFONT MakeWindowFont(UINT dpi, HDC dc);

} // namespace mirelta::win32
