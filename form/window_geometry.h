// The geometry every toolkit's window shares: where the window opens and how
// a label takes the size of its text. Pure arithmetic on pixels.
#pragma once

#include "form_layout.h"

namespace mirelta::form {

struct Point {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(const Point&, const Point&) = default;
};

// The top-left corner for a frame of the given size centred on a screen's
// available area. A frame larger than the area keeps its top-left corner
// inside it, so that the caption and the question stay reachable.
[[nodiscard]] Point CentredPlacement(int frameWidth, int frameHeight, const Bounds& area);

// A label's box sized to its text as measured in the font actually used, a
// pixel of slack each side: the top of the stored box stays, and its left
// edge or its centre, as the label's alignment says.
[[nodiscard]] Bounds FitLabelToText(const Bounds& stored, TextAlign align, int textWidth, int textHeight);

inline constexpr int kLabelSlack = 1;

} // namespace mirelta::form
