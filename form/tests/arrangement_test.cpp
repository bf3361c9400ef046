// The form's two arrangements: the upright one moves only whole groups, keeps
// each group's inner geometry as the tests' table has it, keeps the rows in
// order and everything inside the form; the page takes whichever fits larger.
#include "form_arrangement.h"

#include "expected_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace mirelta::form {
namespace {

// Holds both arrangements to the tests' own table of controls, then checks how a placement
// function picks one of them and scales it to an area. In finds a control's bounds by its table
// name, and Box joins a group's bounds into one rectangle. The checks for overlap, for staying
// inside the form and for row order all compare those rectangles. The placement tests take the
// expected arrangement, scale and sometimes top from case tables, and work out the margins from
// the result itself.
const Bounds& In(const Arrangement& arrangement, const char* name)
{
    for (const ControlLayout& control : kControls)
        if (control.name == name)
            return arrangement.Of(control.id);
    // ADD_FAILURE records the failure without returning, so a valid reference must still follow;
    // bounds[0] serves only as that.
    ADD_FAILURE() << "no control " << name;
    return arrangement.bounds[0];
}

// Takes the extremes of the members' edges. In the table's arrangement the verdict group, Label12
// at 438, 337 and Edit13 at 550, 334, gives {438, 334, 217, 39}. A group needs at least one
// member, or the starting extremes would come back as a negative size.
Bounds Box(const Arrangement& arrangement, const expected::Group& group)
{
    int left = 1 << 20, top = 1 << 20, right = -(1 << 20), bottom = -(1 << 20);
    for (const char* name : group.members) {
        const Bounds& b = In(arrangement, name);
        left = std::min(left, b.left);
        top = std::min(top, b.top);
        right = std::max(right, b.left + b.width);
        bottom = std::max(bottom, b.top + b.height);
    }
    return {left, top, right - left, bottom - top};
}

// The comparisons are strict, so boxes that share only an edge do not overlap.
bool Overlap(const Bounds& a, const Bounds& b)
{
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height
        && b.top < a.top + a.height;
}

// The parameter is a function that returns the arrangement, so it is fetched when the test body
// runs.
class EachArrangement : public testing::TestWithParam<const Arrangement* (*)()> {};

TEST_P(EachArrangement, MovesOnlyWholeGroupsAndKeepsThemApartInOrderAndInside)
{
    const Arrangement& arrangement = *GetParam()();
    for (const expected::Group& group : expected::Groups()) {
        // One shift for the whole group, sizes untouched.
        const expected::Control& first = expected::ControlNamed(group.members.front());
        const Bounds& moved = In(arrangement, group.members.front());
        // The first member sets the shift that the others must share. Its own position therefore
        // matches by construction, and only its size is really tested.
        const int dx = moved.left - first.left, dy = moved.top - first.top;
        for (const char* name : group.members) {
            const expected::Control& c = expected::ControlNamed(name);
            EXPECT_EQ(In(arrangement, name), (Bounds{c.left + dx, c.top + dy, c.width, c.height}))
                << name << " has left its group, the " << group.name;
        }
        const Bounds box = Box(arrangement, group);
        EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.left + box.width <= arrangement.width
                    && box.top + box.height <= arrangement.height)
            << "the " << group.name << " sticks out of the form";
        for (const expected::Group& other : expected::Groups()) {
            // Groups() returns the same static vector at each call, so comparing addresses is
            // enough to skip the group itself.
            if (&other == &group)
                continue;
            EXPECT_FALSE(Overlap(box, Box(arrangement, other))) << group.name << " overlaps " << other.name;
        }
    }
    const expected::Group* previous = nullptr;
    for (const char* row : expected::kRowsTopToBottom) {
        const expected::Group* group = nullptr;
        for (const expected::Group& g : expected::Groups())
            if (std::string(g.name) == row)
                group = &g;
        // Stops the test before a row name that matches no group is dereferenced below.
        ASSERT_NE(group, nullptr);
        if (previous) {
            const Bounds above = Box(arrangement, *previous), below = Box(arrangement, *group);
            // Touching rows pass. In the table's arrangement the question row ends at 116 + 39 =
            // 155 and the solution row starts at 176.
            EXPECT_LE(above.top + above.height, below.top) << previous->name << " is not above the " << row;
        }
        previous = group;
    }
}

INSTANTIATE_TEST_SUITE_P(Arrangements, EachArrangement,
                         testing::Values(
                             +[] { return &TableArrangement(); }, +[] { return &UprightArrangement(); }));

TEST(Arrangement, TheTablesIsTheWindowItself)
{
    const Arrangement& table = TableArrangement();
    EXPECT_EQ(table.width, expected::kClientWidth);
    EXPECT_EQ(table.height, expected::kClientHeight);
    // No shift is allowed here, unlike in the group test, so a table moved as a whole would fail.
    for (const expected::Control& c : expected::Controls())
        EXPECT_EQ(In(table, c.name), (Bounds{c.left, c.top, c.width, c.height})) << c.name;
}

// The expected scale stops at 1: 1280 by 800 could take the table's form at 1.31 but expects 1.0.
// An area of 1000 by 2000 holds either form whole, and that tie goes to the table's.
struct AreaCase {
    const char* name;
    double width, height;
    bool upright;
    double scale;
};

class PlaceIn : public testing::TestWithParam<AreaCase> {};

TEST_P(PlaceIn, TakesTheArrangementThatFitsLargerAndCentresIt)
{
    const AreaCase& c = GetParam();
    // The qualified name reaches the function; the bare one would mean the fixture class.
    const Placement placement = form::PlaceIn(c.width, c.height);
    EXPECT_EQ(placement.arrangement, c.upright ? &UprightArrangement() : &TableArrangement());
    EXPECT_NEAR(placement.scale, c.scale, 0.001);
    // Twice the left margin plus the scaled width must fill the area, which holds only if both
    // margins are equal: 2 * 152 + 976 = 1280.
    EXPECT_NEAR(placement.left * 2 + placement.arrangement->width * placement.scale, c.width, 0.001);
    EXPECT_NEAR(placement.top * 2 + placement.arrangement->height * placement.scale, c.height, 0.001);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Areas, PlaceIn, testing::Values(
    AreaCase{"desktop", 1280, 800, false, 1.0},
    AreaCase{"exactly_the_window", 976, 416, false, 1.0},
    AreaCase{"landscape_phone", 640, 296, false, 640.0 / 976},
    AreaCase{"both_fit_whole", 1000, 2000, false, 1.0},
    AreaCase{"upright_phone", 360, 576, true, 360.0 / 433},
    AreaCase{"upright_tablet", 768, 960, true, 1.0}),
    [](const testing::TestParamInfo<AreaCase>& info) { return std::string(info.param.name); });
// clang-format on

struct ScrollingCase {
    const char* name;
    double width, height;
    bool upright;
    double scale, top;
};

class PlaceToWidth : public testing::TestWithParam<ScrollingCase> {};

// With a mouse the width alone sets the scale: a zoomed or short window scrolls down the form.
TEST_P(PlaceToWidth, FitsTheWidthAndScrollsWhatIsTaller)
{
    const ScrollingCase& c = GetParam();
    // The third width is what a scroll bar leaves free; passing the full width means no bar takes
    // room.
    const Placement placement = form::PlaceToWidth(c.width, c.height, c.width);
    EXPECT_EQ(placement.arrangement, c.upright ? &UprightArrangement() : &TableArrangement());
    EXPECT_NEAR(placement.scale, c.scale, 0.001);
    EXPECT_NEAR(placement.left * 2 + placement.arrangement->width * placement.scale, c.width, 0.001);
    // The top has its own expected value because a form taller than the window starts at 0, not at
    // a negative offset. One that fits is centred: (800 - 416) / 2 = 192.
    EXPECT_NEAR(placement.top, c.top, 0.001);
}

TEST(PlaceToWidth, AScrollBarCoversTheMarginOrNarrowsTheForm)
{
    // 12 px of scroll bar at 300 % zoom: within the upright form's right margin.
    const Placement zoomed = form::PlaceToWidth(426.67, 266.67, 414.67);
    // The bar leaves 426.67 - 12 = 414.67, yet the scale still comes from the full width, about
    // 0.985 rather than 0.958.
    EXPECT_NEAR(zoomed.scale, 426.67 / 433, 0.001);
    // 40 px: more than the margin, so the form fits what the bar leaves.
    const Placement narrowed = form::PlaceToWidth(426.67, 266.67, 386.67);
    EXPECT_NEAR(narrowed.scale, 386.67 / 433, 0.001);
    // At this scale the form takes all of the 386.67 left, so there is no margin to share out.
    EXPECT_NEAR(narrowed.left, 0, 0.001);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Areas, PlaceToWidth, testing::Values(
    ScrollingCase{"desktop_whole_in_view", 1280, 800, false, 1.0, 192},
    ScrollingCase{"zoom_200", 640, 400, true, 1.0, 0},
    ScrollingCase{"zoom_300", 426.67, 266.67, true, 426.67 / 433, 0},
    ScrollingCase{"zoom_400", 320, 200, true, 320.0 / 433, 0},
    ScrollingCase{"small_window_full_size", 800, 600, true, 1.0, 28}),
    [](const testing::TestParamInfo<ScrollingCase>& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
} // namespace mirelta::form
