// Integer arithmetic that refuses to wrap: every exercise calculation goes
// through these, so an impossible value shows up as an error, not a wrong sign.
#pragma once

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace mirelta {

class IntegerOverflow : public std::overflow_error {
public:
    IntegerOverflow()
        : std::overflow_error("integer overflow")
    {
    }
};

// Every product and sum of two 32-bit values fits in 64 bits: work there,
// then refuse what does not fit back. Portable to every compiler.
[[nodiscard]] inline std::int32_t Narrowed(std::int64_t wide)
{
    if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max())
        throw IntegerOverflow();
    return static_cast<std::int32_t>(wide);
}

[[nodiscard]] inline std::int32_t CheckedAdd(std::int32_t x, std::int32_t y)
{
    return Narrowed(std::int64_t{x} + y);
}

[[nodiscard]] inline std::int32_t CheckedSub(std::int32_t x, std::int32_t y)
{
    return Narrowed(std::int64_t{x} - y);
}

[[nodiscard]] inline std::int32_t CheckedMul(std::int32_t x, std::int32_t y)
{
    return Narrowed(std::int64_t{x} * y);
}

} // namespace mirelta
