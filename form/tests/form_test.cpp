// The toolkit-free window: where it opens, how labels fit their text, and the
// order of each handler's steps as the controls see them.
#include "U_So_sanh_PS.h"
#include "window_geometry.h"

#include "decimal_text.h"
#include "exercise_model.h"
#include "expected_layout.h"
#include "fraction_oracle.h"
#include "spoken_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace mirelta::form {
namespace {

// Checks the window's toolkit-free logic with no real window. Geometry helpers are called
// directly, while the handlers drive a fake set of controls that keeps texts and descriptions and
// logs each call, so a test can compare whole step sequences. Expected values come mainly from
// sentences and tables written out here or from an answer key that does its own arithmetic. The
// handler test is one continuous session: create, answer, ask for more, close, with the log
// emptied between steps and the exercise shared through theExercise.
struct PlacementCase {
    const char* name;
    int frameWidth, frameHeight;
    Bounds area;
    Point expected;
};

// The suite runs once per PlacementCase. In "second_monitor_left_of_the_first" the offset is added
// to the area's origin: -1280 + (1280 - 976) / 2 = -1128. A frame larger than the area would get a
// negative offset, so the area's own corner is expected instead, as with {100, 40}.
class Placement : public testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, CentresAndKeepsTheTopLeftReachable)
{
    const PlacementCase& c = GetParam();
    EXPECT_EQ(CentredPlacement(c.frameWidth, c.frameHeight, c.area), c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Screens, Placement, testing::Values(
    PlacementCase{"fits", 976, 416, {0, 0, 1280, 800}, {152, 192}},
    PlacementCase{"odd_sizes", 977, 417, {0, 0, 1281, 801}, {152, 192}},
    PlacementCase{"beside_a_taskbar", 990, 450, {0, 0, 1920, 1040}, {465, 295}},
    PlacementCase{"second_monitor_left_of_the_first", 976, 416, {-1280, 0, 1280, 1024}, {-1128, 304}},
    PlacementCase{"wider_than_the_screen", 1464, 624, {0, 0, 853, 533}, {0, 0}},
    PlacementCase{"larger_both_ways_on_an_offset_area", 1500, 900, {100, 40, 1280, 800}, {100, 40}},
    PlacementCase{"exactly_the_screen", 1280, 800, {0, 0, 1280, 800}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(FitLabelToText, KeepsTheLeftEdgeOrTheCentreAndTheTop)
{
    const ControlLayout& heading = LayoutOf(ControlId::Label13); // left-aligned, at 32, 16
    // The fitted width is the text's width plus 2, so 260 gives 262; the height is the text's own
    // 28, not the layout's 31.
    EXPECT_EQ(FitLabelToText(heading.bounds, heading.align, 260, 28), (Bounds{32, 16, 262, 28}));

    const ControlLayout& bar = LayoutOf(ControlId::Label1); // centred in 137 + 81
    // Plus 2, these widths straddle the layout's 81: 52 is narrower, 81 matches it, 82 and 97 are
    // wider, so the label must both shrink and grow about its centre.
    for (int textWidth : {50, 79, 80, 95}) {
        const Bounds fitted = FitLabelToText(bar.bounds, bar.align, textWidth, 28);
        EXPECT_EQ(fitted.top, 90);
        EXPECT_EQ(fitted.width, textWidth + 2);
        // Compares doubled centres to stay in integers: 2 * 137 + 81 = 355. An even width such as
        // 52 cannot hit an odd sum, so a difference of 1, half a pixel, is allowed; left may be
        // 151 or 152.
        EXPECT_LE(std::abs((2 * fitted.left + fitted.width) - (2 * 137 + 81)), 1) << textWidth;
    }
}

// Every operation a handler asks of the controls, in order.
class RecordingControls final : public FormControls {
public:
    void SetText(ControlId box, std::u16string_view text) override
    {
        texts[box] = std::u16string(text);
        log.push_back("set " + std::string(LayoutOf(box).name) + " " + Narrow(text));
    }
    // Reads are logged too, which lets a test fix when a handler looks at a box. A box never
    // written reads as empty.
    std::u16string Text(ControlId box) const override
    {
        log.push_back("read " + std::string(LayoutOf(box).name));
        const auto found = texts.find(box);
        return found == texts.end() ? std::u16string() : found->second;
    }
    void SetDescription(ControlId control, std::u16string_view description) override
    {
        // Only the fact of a description goes into the log; its words are kept here and compared
        // separately.
        descriptions[control] = std::u16string(description);
        log.push_back((description.empty() ? "undescribe " : "describe ") + std::string(LayoutOf(control).name));
    }
    void Announce(std::u16string_view text) override
    {
        announced = std::u16string(text);
        log.push_back("announce");
    }
    void SetVisible(ControlId control, bool visible) override
    {
        log.push_back((visible ? "show " : "hide ") + std::string(LayoutOf(control).name));
    }
    void MakeActiveControl(ControlId control) override
    {
        log.push_back("focus " + std::string(LayoutOf(control).name));
    }
    void CloseWindow() override { log.push_back("close"); }

    static std::string Narrow(std::u16string_view text)
    {
        // Each UTF-16 unit outside ASCII becomes one '?', so log entries stay plain and
        // comparable, but two different accented texts can look the same in the log.
        std::string out;
        for (char16_t c : text)
            out += c < 0x80 ? static_cast<char>(c) : '?';
        return out;
    }

    std::map<ControlId, std::u16string> texts;
    std::map<ControlId, std::u16string> descriptions;
    std::u16string announced;
    // Mutable because Text is const and still has to record the read.
    mutable std::vector<std::string> log;
};

std::string N(std::int32_t value)
{
    return RecordingControls::Narrow(IntToStr(value));
}

// The steps shared by start-up and "Làm thêm", built from an exercise already drawn. An empty text
// leaves a trailing space, as in "set Edit9 ". The old verdict's description and announcement are
// withdrawn before the sign box is described and focused.
std::vector<std::string> ExpectedNewExercise(const ExerciseState& e)
{
    return {"set Edit1 " + N(e.a), "set Edit2 " + N(e.b), "set Edit3 " + N(e.c),
            "set Edit4 " + N(e.d), "set Edit5 " + N(e.a), "set Edit6 " + N(e.b),
            "set Edit7 " + N(e.c), "set Edit8 " + N(e.d), "set Edit9 ",
            "set Edit10 ",         "set Edit11 ",         "set Edit12 ",
            "set Edit13 ",         "undescribe Edit13",   "announce",
            "describe Edit14",     "focus Edit14",        "show Button1"};
}

TEST(Handlers, EachDoesItsStepsInOrder)
{
    RecordingControls controls;
    TForm1 form(controls);

    form.FormCreate();
    // theExercise is read after FormCreate, so the expected texts use whatever numbers were drawn.
    EXPECT_EQ(controls.log, ExpectedNewExercise(theExercise));
    EXPECT_EQ(controls.descriptions[ControlId::Edit14], SpokenExercise(theExercise));

    // "OK" with a wrong sign typed: the lower rows from the model, then the
    // sign, the two reads, the verdict, and "OK" goes.
    const ExerciseState& e = theExercise;
    const auto sign = oracle::Sign({e.a, e.b, e.c, e.d});
    // Written straight into the map, as a pupil's typing would be, so it adds no log entry. For
    // "<" the wrong sign is ">"; for ">" or "=" it is "<".
    controls.texts[ControlId::Edit14] = sign == u"<" ? u">" : u"<";
    controls.log.clear();
    form.Button1Click();
    // clang-format off
    EXPECT_EQ(controls.log, (std::vector<std::string>{
        "set Edit5 " + N(e.a), "set Edit6 " + N(e.b), "set Edit7 " + N(e.c), "set Edit8 " + N(e.d),
        "set Edit9 " + N(e.a), "set Edit10 " + N(e.b), "set Edit11 " + N(e.c), "set Edit12 " + N(e.d),
        "set Edit15 " + RecordingControls::Narrow(sign), "read Edit14", "read Edit15", "set Edit13 Sai",
        "describe Edit13", "announce", "hide Button1"}));
    // clang-format on
    EXPECT_EQ(e.a1, e.a);
    // e is a reference to theExercise, so these checks see the model as the click left it.
    EXPECT_EQ(e.d2, e.d);
    EXPECT_EQ(controls.descriptions[ControlId::Edit13], SpokenAnswer(e));
    EXPECT_EQ(controls.announced, SpokenVerdict(u"Sai", e));

    controls.log.clear();
    form.Button3Click();
    // Built after the click, because the click draws new numbers. The two sign boxes are cleared
    // last, after the focus and "OK" have been restored; start-up has no such steps.
    std::vector<std::string> expected = ExpectedNewExercise(theExercise);
    expected.insert(expected.end(), {"set Edit14 ", "set Edit15 "});
    EXPECT_EQ(controls.log, expected);

    controls.log.clear();
    form.Button2Click();
    EXPECT_EQ(controls.log, std::vector<std::string>{"close"});
}

struct SpokenCase {
    std::int32_t a, b, c, d;
    std::u16string_view exercise, answer;
};

class Spoken : public testing::TestWithParam<SpokenCase> {};

// What is heard comes from the numbers the boxes show and the sign the answer row shows.
TEST_P(Spoken, TheExerciseAndItsAnswer)
{
    const SpokenCase& c = GetParam();
    ExerciseState e{.a = c.a, .b = c.b, .c = c.c, .d = c.d};
    EXPECT_EQ(SpokenExercise(e), c.exercise);
    // The question is spoken from the four numbers alone; the rows are filled first for the
    // answer, which is spoken from the answer row.
    CopyToRows(e);
    EXPECT_EQ(SpokenAnswer(e), c.answer);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Relations, Spoken, testing::Values(
    SpokenCase{-9, 14, 0, 54, u"So sánh hai phân số: âm 9 phần 14 và 0 phần 54.", u"Âm 9 phần 14 nhỏ hơn 0 phần 54."},
    SpokenCase{-1, 2, -7, 4, u"So sánh hai phân số: âm 1 phần 2 và âm 7 phần 4.", u"Âm 1 phần 2 lớn hơn âm 7 phần 4."},
    SpokenCase{-2, 4, -1, 2, u"So sánh hai phân số: âm 2 phần 4 và âm 1 phần 2.", u"Âm 2 phần 4 bằng âm 1 phần 2."},
    SpokenCase{0, 101, 0, 7, u"So sánh hai phân số: 0 phần 101 và 0 phần 7.", u"0 phần 101 bằng 0 phần 7."},
    SpokenCase{2, 3, -10, 103, u"So sánh hai phân số: 2 phần 3 và âm 10 phần 103.", u"2 phần 3 lớn hơn âm 10 phần 103."},
    SpokenCase{1, 5, 2, 5, u"So sánh hai phân số: 1 phần 5 và 2 phần 5.", u"1 phần 5 nhỏ hơn 2 phần 5."}));
// clang-format on

TEST(SpokenNumbers, TheLeastHasItsWholeMagnitude)
{
    // The magnitude 2147483648 is one more than a 32-bit signed integer can hold, so negating the
    // value in that type would overflow.
    EXPECT_EQ(SpokenFraction(INT32_MIN, 1), u"âm 2147483648 phần 1");
}

TEST(Layout, TabCycleFollowsTheTabPositions)
{
    using enum ControlId;
    // clang-format off
    EXPECT_EQ(TabCycle(), (std::array<ControlId, 18>{Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9,
                                                     Edit10, Edit11, Edit12, Button1, Edit13, Button2, Button3,
                                                     Edit14, Edit15}));
    // clang-format on
}

// A control left out counts 0 and one listed twice counts 2; both fail. The 30 controls less the 6
// bars make the 24 of kReadCount.
TEST(Layout, ReadingOrderHoldsEveryControlButTheBarsOnce)
{
    for (const ControlLayout& control : kControls) {
        const auto count = std::count(kReadingOrder.begin(), kReadingOrder.end(), control.id);
        EXPECT_EQ(count, IsBar(control) ? 0 : 1) << control.name;
    }
}

TEST(Layout, CharactersDrawnHoldEveryLetterOfTheWindowOnce)
{
    // What a font must have to show the window, from the tests' own table.
    std::u16string shown = u"0123456789-<>=\u0110\u00FAngSai";
    for (const expected::Control& control : expected::Controls())
        shown += control.text;
    const std::u16string& drawn = CharactersDrawn();
    // This direction finds missing characters only; repeats in shown do no harm, and extra
    // characters in drawn pass.
    for (const char16_t c : shown)
        EXPECT_NE(drawn.find(c), std::u16string::npos) << "U+" << std::hex << static_cast<unsigned>(c);
    // find returns the first position, so a repeat fails: in "aba" the last letter is found at 0,
    // not 2.
    for (std::size_t i = 0; i < drawn.size(); ++i)
        EXPECT_EQ(drawn.find(drawn[i]), i) << "listed twice: U+" << std::hex << static_cast<unsigned>(drawn[i]);
}

} // namespace
} // namespace mirelta::form
