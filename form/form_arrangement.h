// Where the form's controls stand on a screen of a given shape. The table's
// own arrangement suits a wide window; the upright one, for tall, narrow
// screens (a phone held upright), is made from it by moving whole groups:
// each row of fractions, and each group, keeps its inner geometry exactly.
#pragma once

#include "form_layout.h"

#include <array>
#include <span>

namespace mirelta::form {

struct Arrangement {
    int width = 0;
    int height = 0;
    std::array<Bounds, kControlCount> bounds{};

    [[nodiscard]] const Bounds& Of(ControlId id) const { return bounds[IndexOf(id)]; }
};

// The controls that move together, top to bottom: the heading, the three rows
// of fractions each after its own label, "OK", the verdict with its label and
// the two buttons. Every control is in exactly one group.
enum class Group : std::uint8_t {
    Heading,
    QuestionRow,
    SolutionLabel,
    SolutionRow,
    AnswerLabel,
    AnswerRow,
    Ok,
    Verdict,
    Buttons,
};

[[nodiscard]] std::span<const ControlId> MembersOf(Group group);

// The box of a group's members' stored bounds in an arrangement.
[[nodiscard]] Bounds BoundsOf(const Arrangement& arrangement, Group group);

[[nodiscard]] const Arrangement& TableArrangement();
[[nodiscard]] const Arrangement& UprightArrangement();

// How the form fills an area: the arrangement that fits it at the larger
// scale (the table's when both do as well), scaled so and centred.
struct Placement {
    const Arrangement* arrangement;
    double scale;
    double left;
    double top;
};
[[nodiscard]] Placement PlaceIn(double areaWidth, double areaHeight);

// How the form fills an area that scrolls down, so that browser zoom enlarges
// it: the arrangement that fits the width at the larger scale (the table's
// when both do as well), centred across; centred down too where it fits,
// else from the top, the rest reached by scrolling. A scroll bar on the right
// leaves the area clear only up to clearWidth: it may cover the form's empty
// margin, never a control.
[[nodiscard]] Placement PlaceToWidth(double areaWidth, double areaHeight, double clearWidth);

} // namespace mirelta::form
