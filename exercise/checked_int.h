// Integer arithmetic that refuses to wrap: every exercise calculation goes
// through these, so an impossible value shows up as an error, not a wrong sign.
#pragma once

#include <cstdint>
#include <stdexcept>

namespace mirelta {

class IntegerOverflow : public std::overflow_error {
public:
    IntegerOverflow() : std::overflow_error("integer overflow") {}
};

[[nodiscard]] inline std::int32_t CheckedAdd(std::int32_t x, std::int32_t y)
{
    std::int32_t result = 0;
    if (__builtin_add_overflow(x, y, &result))
        throw IntegerOverflow();
    return result;
}

[[nodiscard]] inline std::int32_t CheckedSub(std::int32_t x, std::int32_t y)
{
    std::int32_t result = 0;
    if (__builtin_sub_overflow(x, y, &result))
        throw IntegerOverflow();
    return result;
}

[[nodiscard]] inline std::int32_t CheckedMul(std::int32_t x, std::int32_t y)
{
    std::int32_t result = 0;
    if (__builtin_mul_overflow(x, y, &result))
        throw IntegerOverflow();
    return result;
}

} // namespace mirelta
