#include "form_arrangement.h"

#include <algorithm>
#include <limits>
#include <tuple>
#include <utility>

namespace mirelta::form {
namespace {

using enum ControlId;

// clang-format off
constexpr std::array kHeading = {Label13};
constexpr std::array kQuestionRow = {Edit1, Edit2, Edit3, Edit4, Label1, Label2, Label3};
constexpr std::array kSolutionLabel = {Label4};
constexpr std::array kSolutionRow = {Edit5, Edit6, Edit7, Edit8, Edit14, Label6, Label5, Label7};
constexpr std::array kAnswerLabel = {Label8};
constexpr std::array kAnswerRow = {Edit9, Edit10, Edit11, Edit12, Edit15, Label9, Label11};
constexpr std::array kOk = {Button1};
constexpr std::array kVerdict = {Label12, Edit13};
constexpr std::array kButtons = {Button3, Button2};
// clang-format on

// The gap the upright arrangement leaves between the rows and what it moves under them.
constexpr int kGap = 24;

Arrangement FromTable()
{
    Arrangement table{kWindow.clientWidth, kWindow.clientHeight, {}};
    for (const ControlLayout& control : kControls)
        table.bounds[IndexOf(control.id)] = control.bounds;
    return table;
}

void MoveTo(Arrangement& arrangement, Group group, int left, int top)
{
    const Bounds box = BoundsOf(arrangement, group);
    for (const ControlId id : MembersOf(group)) {
        Bounds& b = arrangement.bounds[IndexOf(id)];
        b.left += left - box.left;
        b.top += top - box.top;
    }
}

int Right(const Bounds& b)
{
    return b.left + b.width;
}

int Bottom(const Bounds& b)
{
    return b.top + b.height;
}

// The uniform scale at which an arrangement fits an area, never above 1.
double FitScale(const Arrangement& arrangement, double areaWidth, double areaHeight)
{
    return std::min({1.0, areaWidth / arrangement.width, areaHeight / arrangement.height});
}

} // namespace

std::span<const ControlId> MembersOf(Group group)
{
    switch (group) {
    case Group::Heading:
        return kHeading;
    case Group::QuestionRow:
        return kQuestionRow;
    case Group::SolutionLabel:
        return kSolutionLabel;
    case Group::SolutionRow:
        return kSolutionRow;
    case Group::AnswerLabel:
        return kAnswerLabel;
    case Group::AnswerRow:
        return kAnswerRow;
    case Group::Ok:
        return kOk;
    case Group::Verdict:
        return kVerdict;
    case Group::Buttons:
        return kButtons;
    }
    return {};
}

Bounds BoundsOf(const Arrangement& arrangement, Group group)
{
    const auto members = MembersOf(group);
    Bounds first = arrangement.Of(members.front());
    int left = first.left, top = first.top, right = Right(first), bottom = Bottom(first);
    for (const ControlId id : members) {
        const Bounds& b = arrangement.Of(id);
        left = std::min(left, b.left);
        top = std::min(top, b.top);
        right = std::max(right, Right(b));
        bottom = std::max(bottom, Bottom(b));
    }
    return {left, top, right - left, bottom - top};
}

const Arrangement& TableArrangement()
{
    static const Arrangement table = FromTable();
    return table;
}

// The heading and the three rows with their labels stay where the table has
// them; what stands to their right goes under them, each group on a line of
// its own: the verdict at the rows' left margin with "OK" at its right, then
// the two buttons at the right. The margins stay the table's.
const Arrangement& UprightArrangement()
{
    static const Arrangement upright = [] {
        Arrangement a = FromTable();
        const Bounds heading = BoundsOf(a, Group::Heading);
        const Bounds answerRow = BoundsOf(a, Group::AnswerRow);
        const int margin = heading.left;
        const int right = Right(BoundsOf(a, Group::QuestionRow));
        const int bottomMargin = kWindow.clientHeight - Bottom(answerRow);

        MoveTo(a, Group::Verdict, margin, Bottom(answerRow) + kGap);
        const Bounds verdict = BoundsOf(a, Group::Verdict);
        const Bounds ok = BoundsOf(a, Group::Ok);
        MoveTo(a, Group::Ok, right - ok.width, verdict.top + (verdict.height - ok.height) / 2);
        const Bounds buttons = BoundsOf(a, Group::Buttons);
        MoveTo(a, Group::Buttons, right - buttons.width, Bottom(verdict) + kGap);

        a.width = right + margin;
        a.height = Bottom(BoundsOf(a, Group::Buttons)) + bottomMargin;
        return a;
    }();
    return upright;
}

namespace {

// The arrangement that fits at the larger scale, the table's on a tie.
std::pair<const Arrangement*, double> LargerFit(double areaWidth, double areaHeight)
{
    const Arrangement* chosen = &TableArrangement();
    double scale = FitScale(*chosen, areaWidth, areaHeight);
    if (const double upright = FitScale(UprightArrangement(), areaWidth, areaHeight); upright > scale) {
        chosen = &UprightArrangement();
        scale = upright;
    }
    return {chosen, scale};
}

} // namespace

Placement PlaceIn(double areaWidth, double areaHeight)
{
    const auto [chosen, scale] = LargerFit(areaWidth, areaHeight);
    return {chosen, scale, (areaWidth - chosen->width * scale) / 2, (areaHeight - chosen->height * scale) / 2};
}

Placement PlaceToWidth(double areaWidth, double areaHeight, double clearWidth)
{
    auto [chosen, scale] = LargerFit(areaWidth, std::numeric_limits<double>::infinity());
    double left = (areaWidth - chosen->width * scale) / 2;
    int controlsRight = 0;
    for (const Bounds& b : chosen->bounds)
        controlsRight = std::max(controlsRight, Right(b));
    if (left + controlsRight * scale > clearWidth) {
        std::tie(chosen, scale) = LargerFit(clearWidth, std::numeric_limits<double>::infinity());
        left = (clearWidth - chosen->width * scale) / 2;
    }
    return {chosen, scale, left, std::max(0.0, (areaHeight - chosen->height * scale) / 2)};
}

} // namespace mirelta::form
