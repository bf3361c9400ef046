/*
 * Pixel arithmetic only: one function finds the top-left corner that centres a frame, the other
 * sizes a label's box to its text.
 */
#include "window_geometry.h"

#include <algorithm>

namespace mirelta::form {

Point CentredPlacement(int frameWidth, int frameHeight, const Bounds& area)
{
    // The centre pixels of both, as a toolkit's rectangles define them.
    const int centreX = area.left + (area.width - 1) / 2;
    const int centreY = area.top + (area.height - 1) / 2;
    const Point centred{centreX - (frameWidth - 1) / 2, centreY - (frameHeight - 1) / 2};
    return {std::max(centred.x, area.left), std::max(centred.y, area.top)};
}

Bounds FitLabelToText(const Bounds& stored, TextAlign align, int textWidth, int textHeight)
{
    const int width = textWidth + 2 * kLabelSlack;
    // A box at 10, 100 wide, with text 60 wide takes width 62 and left 10 + 38 / 2 = 29.
    const int left = align == TextAlign::Centre ? stored.left + (stored.width - width) / 2 : stored.left;
    return {left, stored.top, width, textHeight};
}

} // namespace mirelta::form
