/*
 * Checks three runtime helpers: the decimal text of 32-bit integers, arithmetic that throws on
 * overflow, and the clock-seeded random generator. The first two are tried at the edges of the
 * int32 range. The generator tests compare short sequences across reseeds, then sort 200000 draws
 * per range into bins and put the counts to a chi-square test. Each generator test builds its own
 * generators, so no state passes between tests.
 */
#include "checked_int.h"
#include "chi_square.h"
#include "decimal_text.h"
#include "random_generator.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace mirelta {
namespace {

struct DecimalCase {
    std::int32_t value;
    std::u16string_view text;
};

class Decimal : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(Decimal, IsPlain)
{
    EXPECT_EQ(IntToStr(GetParam().value), GetParam().text);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, Decimal,
                         ::testing::Values(DecimalCase{-10, u"-10"}, DecimalCase{0, u"0"},
                                           DecimalCase{101, u"101"}, DecimalCase{-7, u"-7"},
                                           DecimalCase{INT32_MIN, u"-2147483648"},
                                           DecimalCase{INT32_MAX, u"2147483647"}));
// clang-format on

TEST(CheckedArithmetic, RaisesOnOverflowOnly)
{
    EXPECT_EQ(CheckedAdd(INT32_MAX - 1, 1), INT32_MAX);
    EXPECT_EQ(CheckedSub(INT32_MIN + 1, 1), INT32_MIN);
    // Just inside the range: 46341 * 46340 is 2147441940, while 46341 squared would be 2147488281
    // and no longer fit.
    EXPECT_EQ(CheckedMul(-46341, 46340), -2147441940);
    EXPECT_THROW((void)CheckedAdd(INT32_MAX, 1), IntegerOverflow);
    EXPECT_THROW((void)CheckedSub(INT32_MIN, 1), IntegerOverflow);
    // The product would be 2147483648, one more than INT32_MAX.
    EXPECT_THROW((void)CheckedMul(INT32_MIN, -1), IntegerOverflow);
    // The product is 2^32, whose low 32 bits are all zero, so a wrapped result would pass for a
    // plausible 0.
    EXPECT_THROW((void)CheckedMul(65536, 65536), IntegerOverflow);
    try {
        (void)CheckedAdd(INT32_MIN, -1);
        FAIL() << "no overflow raised";
    } catch (const std::overflow_error& error) {
        EXPECT_STREQ(error.what(), "integer overflow");
    }
}

// Draws from the caller's generator and so advances its state. With a million values per draw, two
// independent sequences of four are very unlikely to match by chance.
std::vector<std::int32_t> Sequence(ClockSeededGenerator& generator, int length)
{
    std::vector<std::int32_t> values;
    for (int i = 0; i < length; ++i)
        values.push_back(generator.Random(1000000));
    return values;
}

TEST(Generator, BackToBackReseedsGiveDifferentSequences)
{
    ClockSeededGenerator generator(0);
    // Empty at first, so the first comparison holds for any four values; from then on each
    // sequence is compared with the one before it.
    std::vector<std::int32_t> previous;
    for (int i = 0; i < 1000; ++i) {
        const std::uint64_t before = generator.State();
        generator.Randomize();
        ASSERT_NE(generator.State(), before);
        std::vector<std::int32_t> current = Sequence(generator, 4);
        ASSERT_NE(current, previous) << "reseed " << i;
        previous = std::move(current);
    }
}

TEST(Generator, TwoGeneratorsReseededAtOnceDiffer)
{
    // Same clock reading or not, different histories must not collide.
    ClockSeededGenerator first(1);
    ClockSeededGenerator second(2);
    first.Randomize();
    second.Randomize();
    EXPECT_NE(Sequence(first, 4), Sequence(second, 4));
}

TEST(Generator, RandomIsUniformWithoutModuloBias)
{
    // 3 * 2^30 buckets: a plain modulo would make the lower third twice as
    // likely as the rest. The chi-square bound fails by chance < 1e-9.
    ClockSeededGenerator generator(20261216);
    for (const std::int32_t n : {2, 3, 10, 100, 1000, 0x60000000}) {
        constexpr int kBins = 10;
        const int samples = 200000;
        std::vector<std::int64_t> observed(kBins, 0);
        for (int i = 0; i < samples; ++i) {
            const std::int32_t value = generator.Random(n);
            // These two checks also guard the bin index below: a value outside [0, n) ends the
            // test before it can index past the vector.
            ASSERT_GE(value, 0);
            ASSERT_LT(value, n);
            // Fold values into kBins equal-probability bins.
            const int bins = n < kBins ? n : kBins;
            // Widened to 64 bits first, as a value near 0x60000000 times 10 overflows int32. For n
            // = 100, the value 57 falls in bin 570 / 100 = 5.
            ++observed[static_cast<std::size_t>(static_cast<std::int64_t>(value) * bins / n)];
        }
        const int bins = n < kBins ? n : kBins;
        // For n = 2 or 3 each value has its own bin; the unused slots are dropped so that observed
        // and expected have equal lengths.
        observed.resize(static_cast<std::size_t>(bins));
        std::vector<double> expected;
        for (int bin = 0; bin < bins; ++bin) {
            // Exact probability of a bin: the count of values v with v*bins/n == bin.
            const std::int64_t low = (static_cast<std::int64_t>(bin) * n + bins - 1) / bins;
            // Both ends round up, so a bin holds the values from low up to but not including high.
            // For n = 0x60000000 the first three bins hold 161061274, 161061274 and 161061273
            // values.
            const std::int64_t high = (static_cast<std::int64_t>(bin + 1) * n + bins - 1) / bins;
            expected.push_back(static_cast<double>(samples) * static_cast<double>(high - low) / n);
        }
        // One degree of freedom fewer than there are bins, because the counts must add up to
        // samples.
        EXPECT_LT(testing::ChiSquare(observed, expected), testing::ChiSquareBound(bins - 1)) << "n = " << n;
    }
}

TEST(Generator, RejectsAnEmptyRange)
{
    ClockSeededGenerator generator;
    EXPECT_THROW((void)generator.Random(0), std::out_of_range);
    EXPECT_THROW((void)generator.Random(-5), std::out_of_range);
}

} // namespace
} // namespace mirelta
