#include "random_generator.h"

#include <chrono>
#include <stdexcept>

namespace mirelta {
namespace {

constexpr std::uint64_t kGoldenGamma = 0x9E3779B97F4A7C15ULL;

constexpr std::uint64_t Mix64(std::uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

} // namespace

std::uint64_t ClockSeededGenerator::Next64()
{
    state_ += kGoldenGamma;
    return Mix64(state_);
}

void ClockSeededGenerator::Randomize()
{
    // The clock alone may not move between two quick presses of "Làm thêm";
    // mixing in a draw from the old sequence keeps each reseed distinct.
    const std::uint64_t previous = state_;
    const auto ticks = static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    state_ = Mix64(ticks ^ Next64());
    if (state_ == previous)
        state_ += kGoldenGamma;
}

std::int32_t ClockSeededGenerator::Random(std::int32_t n)
{
    if (n <= 0)
        throw std::out_of_range("Random: the range must hold at least one value");

    // Lemire's multiply-and-reject: no modulo bias, and rejection is rare.
    const auto range = static_cast<std::uint32_t>(n);
    std::uint64_t product = std::uint64_t{Next32()} * range;
    auto low = static_cast<std::uint32_t>(product);
    if (low < range) {
        const std::uint32_t threshold = (0U - range) % range;
        while (low < threshold) {
            product = std::uint64_t{Next32()} * range;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::int32_t>(product >> 32);
}

} // namespace mirelta
