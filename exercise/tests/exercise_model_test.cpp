/*
 * Checks how an exercise is drawn, copied, compared and marked, partly from tables of cases and
 * partly with real random draws. The scripted cases feed chosen numbers through ScriptedGenerator,
 * so the resulting state and the ranges asked for can both be compared exactly. Drawn builds the
 * expected states of those cases as well as the inputs for copying and comparing. The long random
 * run can check only bounds and coverage, since its values change from run to run.
 */
#include "exercise_model.h"

#include "checked_int.h"
#include "exercise_texts.h"
#include "scripted_generator.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

namespace mirelta {
namespace {

using testing::ScriptedGenerator;

struct DrawCase {
    const char* name;
    // Raw results of Random in call order, before the offsets: {4, 50, 5, 20} gives a = 4 - 10 =
    // -6, b = 50 + 2 = 52, c = 5 + 3 - 10 = -2 and d = 20 + 4 = 24.
    std::vector<std::int32_t> script;
    // The argument of each Random call in order. A fifth entry appears only where b and d first
    // come out equal, as 35 + 2 and 33 + 4 do.
    std::vector<std::int32_t> expectedRanges;
    ExerciseState expected;
};

class DrawFromScript : public ::testing::TestWithParam<DrawCase> {};

TEST_P(DrawFromScript, ReseedsOnceAndDrawsInOrder)
{
    const DrawCase& param = GetParam();
    ScriptedGenerator generator(param.script);
    ExerciseState exercise;
    exercise.a1 = 7; // the row copies are left alone
    exercise.d2 = -7;

    DrawExercise(exercise, generator);

    EXPECT_EQ(generator.Reseeds(), 1);
    EXPECT_EQ(generator.Ranges(), param.expectedRanges);
    // The defaulted comparison covers the row copies too, so a draw that changed one of them fails
    // here.
    EXPECT_EQ(exercise, param.expected);
}

// Plants the same 7 and -7 in a1 and d2 as the scripted test does before drawing; the two must be
// changed together, or every scripted case fails.
ExerciseState Drawn(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d)
{
    ExerciseState state;
    state.a = a;
    state.b = b;
    state.c = c;
    state.d = d;
    state.a1 = 7;
    state.d2 = -7;
    return state;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Scripts, DrawFromScript,
    ::testing::Values(
        DrawCase{"lowest", {0, 0, 0, 0}, {10, 100, 10, 100}, Drawn(-10, 2, -7, 4)},
        DrawCase{"highest", {9, 99, 9, 99}, {10, 100, 10, 100}, Drawn(-1, 101, 2, 103)},
        DrawCase{"middle", {4, 50, 5, 20}, {10, 100, 10, 100}, Drawn(-6, 52, -2, 24)},
        // b = d = 37: one extra draw is added to d.
        DrawCase{"equalDenominatorsMoved", {3, 35, 6, 33, 9}, {10, 100, 10, 100, 10}, Drawn(-7, 37, -1, 46)},
        // The extra draw may be 0: the denominators stay equal.
        DrawCase{"equalDenominatorsKept", {3, 35, 6, 33, 0}, {10, 100, 10, 100, 10}, Drawn(-7, 37, -1, 37)},
        // The largest d of all: b = d = 101, then + 9.
        DrawCase{"largestDenominator", {0, 99, 0, 97, 9}, {10, 100, 10, 100, 10}, Drawn(-10, 101, -7, 110)}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(DrawExercise, RealDrawsStayInRange)
{
    ClockSeededGenerator generator; // reseeded from the clock at every draw
    ExerciseState exercise;
    std::set<std::int32_t> seenA, seenB, seenC, seenD;
    // In 200000 draws each value of b is expected about 2000 times, so a missing value points to a
    // wrong range, not to bad luck.
    for (int i = 0; i < 200000; ++i) {
        DrawExercise(exercise, generator);
        // ASSERT rather than EXPECT: the first bad draw ends the test instead of flooding the
        // output.
        ASSERT_GE(exercise.a, -10);
        ASSERT_LE(exercise.a, -1);
        ASSERT_GE(exercise.b, 2);
        ASSERT_LE(exercise.b, 101);
        ASSERT_GE(exercise.c, -7);
        ASSERT_LE(exercise.c, 2);
        ASSERT_GE(exercise.d, 4);
        ASSERT_LE(exercise.d, 110);
        if (exercise.d > 103) { // only the extra draw reaches past 103
            // Such a d equalled b before the extra draw, so the difference is that draw itself. It
            // cannot be 0, because b stops at 101.
            ASSERT_GE(exercise.d - exercise.b, 1);
            ASSERT_LE(exercise.d - exercise.b, 9);
        }
        seenA.insert(exercise.a);
        seenB.insert(exercise.b);
        seenC.insert(exercise.c);
        if (exercise.d <= 103)
            seenD.insert(exercise.d);
    }
    EXPECT_EQ(seenA.size(), 10U);
    EXPECT_EQ(seenB.size(), 100U);
    EXPECT_EQ(seenC.size(), 10U);
    // Every value of 4..103 turns up; 104..110 come only from the extra draw,
    // too rarely to expect all of them here (their share is checked by chi-square).
    EXPECT_EQ(seenD.size(), 100U);
}

TEST(CopyToRows, CopiesIntoBothRows)
{
    // Four different numbers reveal a copy into the wrong field. The copies start at 7, -7 or 0,
    // so none of the row checks can pass without the copying.
    ExerciseState exercise = Drawn(-3, 4, -5, 6);
    CopyToRows(exercise);
    EXPECT_EQ(exercise.a1, -3);
    EXPECT_EQ(exercise.b1, 4);
    EXPECT_EQ(exercise.c1, -5);
    EXPECT_EQ(exercise.d1, 6);
    EXPECT_EQ(exercise.a2, -3);
    EXPECT_EQ(exercise.b2, 4);
    EXPECT_EQ(exercise.c2, -5);
    EXPECT_EQ(exercise.d2, 6);
    EXPECT_EQ(exercise.a, -3);
    EXPECT_EQ(exercise.d, 6);
}

struct RelationCase {
    std::int32_t a, b, c, d;
    std::u16string_view sign;
};

class Relation : public ::testing::TestWithParam<RelationCase> {};

TEST_P(Relation, ComparesByCrossProducts)
{
    const RelationCase& param = GetParam();
    const ExerciseState exercise = Drawn(param.a, param.b, param.c, param.d);
    // These cases carry no names, so a failure prints both fractions instead.
    EXPECT_EQ(RelationSign(exercise), param.sign) << param.a << "/" << param.b << " vs " << param.c << "/" << param.d;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, Relation,
    ::testing::Values(
        RelationCase{-1, 2, -2, 4, texts::kEqual},    // equal values, different terms
        RelationCase{-3, 4, -5, 6, texts::kGreater},  // two negatives: -18 > -20
        RelationCase{-5, 6, -3, 4, texts::kLess},
        RelationCase{-1, 101, -7, 4, texts::kGreater},
        RelationCase{-10, 2, -7, 112, texts::kLess},
        RelationCase{-1, 2, 0, 4, texts::kLess},      // c >= 0 is always larger
        RelationCase{-1, 101, 1, 4, texts::kLess},
        RelationCase{-10, 2, 2, 103, texts::kLess},
        RelationCase{-7, 7, -7, 7, texts::kEqual},
        RelationCase{-2, 3, -6, 9, texts::kEqual}));
// clang-format on

TEST(RelationSign, OverflowingProductRaisesOverflow)
{
    // The first product, INT32_MIN * 2, does not fit in 32 bits. The cast to void discards the
    // nodiscard result without a warning.
    EXPECT_THROW((void)RelationSign(Drawn(INT32_MIN, 1, -1, 2)), IntegerOverflow);
    // Here a * d is just -1, so the throw has to come from the second product, 65536 * 65536 =
    // 2^32.
    EXPECT_THROW((void)RelationSign(Drawn(-1, 65536, 65536, 1)), IntegerOverflow);
}

struct MarkCase {
    const char* name;
    // An owning string that keeps its own length, so the embedded nul case can hold two code
    // units; a bare literal would be cut at the nul.
    std::u16string pupil;
    std::u16string_view sign;
    std::u16string_view verdict;
};

class Mark : public ::testing::TestWithParam<MarkCase> {};

TEST_P(Mark, IsAnExactComparison)
{
    const MarkCase& param = GetParam();
    EXPECT_EQ(MarkAnswer(param.pupil, param.sign), param.verdict);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Table, Mark,
    ::testing::Values(
        MarkCase{"greaterExact", u">", texts::kGreater, texts::kRight},
        MarkCase{"lessExact", u"<", texts::kLess, texts::kRight},
        MarkCase{"equalExact", u"=", texts::kEqual, texts::kRight},
        MarkCase{"leadingSpace", u" >", texts::kGreater, texts::kWrong},
        MarkCase{"trailingSpace", u"< ", texts::kLess, texts::kWrong},
        MarkCase{"empty", u"", texts::kEqual, texts::kWrong},
        MarkCase{"otherSign", u"<", texts::kGreater, texts::kWrong},
        MarkCase{"doubled", u">>", texts::kGreater, texts::kWrong},
        MarkCase{"fullWidthGreater", u"\uFF1E", texts::kGreater, texts::kWrong},
        MarkCase{"greaterOrEqual", u"\u2265", texts::kGreater, texts::kWrong},
        MarkCase{"fullWidthEquals", u"\uFF1D", texts::kEqual, texts::kWrong},
        MarkCase{"embeddedNul", std::u16string(u"<\0", 2), texts::kLess, texts::kWrong},
        MarkCase{"signWithCombiningMark", u"=\u0338", texts::kEqual, texts::kWrong}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(FixedTexts, VerdictIsPrecomposed)
{
    // Spelled out by code unit, because a version with the accent as a separate combining mark
    // would look the same on screen.
    EXPECT_EQ(texts::kRight, (std::u16string{0x0110, 0x00FA, 0x006E, 0x0067}));
    EXPECT_EQ(texts::kWrong, u"Sai");
}

} // namespace
} // namespace mirelta
