#pragma once

#include <cstdint>

namespace mirelta {

// The two services the exercise draws from. An interface, so that tests can
// script the exact numbers an exercise is made of.
class RandomGenerator {
public:
    virtual ~RandomGenerator() = default;

    // Starts a fresh sequence, seeded from a clock.
    virtual void Randomize() = 0;
    // An integer uniformly distributed over 0 .. n-1; n must be positive.
    virtual std::int32_t Random(std::int32_t n) = 0;
};

// splitmix64 underneath: tiny, fast, full 2^64 period, and good enough
// statistically for drawing school exercises.
class ClockSeededGenerator final : public RandomGenerator {
public:
    constexpr explicit ClockSeededGenerator(std::uint64_t seed = 0)
        : state_(seed)
    {
    }

    void Randomize() override;
    std::int32_t Random(std::int32_t n) override;

    void Seed(std::uint64_t seed) { state_ = seed; }
    [[nodiscard]] std::uint64_t State() const { return state_; }

private:
    std::uint64_t Next64();
    std::uint32_t Next32() { return static_cast<std::uint32_t>(Next64() >> 32); }

    std::uint64_t state_;
};

} // namespace mirelta
