// The exercises as the program draws them: clock-reseeded before every one.
// Every bound here fails by chance with probability below one in a billion.
#include "chi_square.h"
#include "exercise_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace mirelta {
namespace {

using testing::ChiSquare;
using testing::ChiSquareBound;

// Counts of each value in lowest..highest.
struct Histogram {
    std::int32_t lowest;
    std::vector<std::int64_t> counts;

    Histogram(std::int32_t low, std::int32_t high)
        : lowest(low)
        , counts(static_cast<std::size_t>(high - low + 1), 0)
    {
    }
    void Add(std::int32_t value) { ++counts.at(static_cast<std::size_t>(value - lowest)); }
};

std::vector<double> Uniform(std::size_t values, double draws)
{
    return std::vector<double>(values, draws / static_cast<double>(values));
}

// d is 4..103 uniformly, except that when it equals b (2..101) it is moved up
// by a further uniform 0..9.
std::vector<double> DenominatorDistribution(double draws)
{
    std::vector<double> expected(110 - 4 + 1, 0.0);
    for (int d0 = 4; d0 <= 103; ++d0) {
        const double pDrawn = 1.0 / 100.0;
        if (d0 > 101) { // b never reaches it
            expected[static_cast<std::size_t>(d0 - 4)] += pDrawn;
            continue;
        }
        const double pMoved = 1.0 / 100.0;
        expected[static_cast<std::size_t>(d0 - 4)] += pDrawn * (1.0 - pMoved);
        for (int extra = 0; extra <= 9; ++extra)
            expected[static_cast<std::size_t>(d0 + extra - 4)] += pDrawn * pMoved / 10.0;
    }
    for (double& p : expected)
        p *= draws;
    return expected;
}

TEST(GeneratorStatistics, EachNumberFollowsItsDistribution)
{
    constexpr int kDraws = 1000000;
    ClockSeededGenerator generator;
    generator.Randomize();
    ExerciseState exercise;
    Histogram a(-10, -1), b(2, 101), c(-7, 2), d(4, 110);
    for (int i = 0; i < kDraws; ++i) {
        DrawExercise(exercise, generator);
        a.Add(exercise.a);
        b.Add(exercise.b);
        c.Add(exercise.c);
        d.Add(exercise.d);
    }
    EXPECT_LT(ChiSquare(a.counts, Uniform(10, kDraws)), ChiSquareBound(9));
    EXPECT_LT(ChiSquare(b.counts, Uniform(100, kDraws)), ChiSquareBound(99));
    EXPECT_LT(ChiSquare(c.counts, Uniform(10, kDraws)), ChiSquareBound(9));
    EXPECT_LT(ChiSquare(d.counts, DenominatorDistribution(kDraws)), ChiSquareBound(106));
}

TEST(GeneratorStatistics, RapidReseedsNeverRepeatTheState)
{
    ClockSeededGenerator generator;
    for (int i = 0; i < 10000; ++i) {
        const std::uint64_t before = generator.State();
        generator.Randomize();
        ASSERT_NE(generator.State(), before) << "reseed " << i;
    }
}

TEST(GeneratorStatistics, ConsecutiveExercisesAreIndependent)
{
    // Back to back, as rapid presses of "Làm thêm" make them: a repeats with
    // probability 1/10, b with 1/100, the whole exercise almost never.
    constexpr int kPairs = 10000;
    ClockSeededGenerator generator;
    ExerciseState previous, current;
    DrawExercise(previous, generator);
    int sameA = 0, sameB = 0, sameExercise = 0;
    for (int i = 0; i < kPairs; ++i) {
        DrawExercise(current, generator);
        sameA += current.a == previous.a;
        sameB += current.b == previous.b;
        sameExercise
            += current.a == previous.a && current.b == previous.b && current.c == previous.c && current.d == previous.d;
        previous = current;
    }
    // Seven standard deviations: the exact binomial tails beyond are below 1e-10.
    auto withinSevenSigma = [](int count, double p) {
        const double mean = kPairs * p;
        return std::abs(count - mean) < 7.0 * std::sqrt(kPairs * p * (1 - p));
    };
    EXPECT_TRUE(withinSevenSigma(sameA, 0.1)) << sameA;
    EXPECT_TRUE(withinSevenSigma(sameB, 0.01)) << sameB;
    // Expected about 0.01 repeats in all; four or more has probability < 1e-9.
    EXPECT_LT(sameExercise, 4);
}

} // namespace
} // namespace mirelta
