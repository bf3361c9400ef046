#include "decimal_text.h"

#include <array>

namespace mirelta {

std::u16string IntToStr(std::int32_t value)
{
    // Work on the magnitude in 64 bits so that INT32_MIN has a positive twin.
    std::int64_t magnitude = value;
    if (magnitude < 0)
        magnitude = -magnitude;

    std::array<char16_t, 11> digits{}; // "-2147483648" is the longest
    auto first = digits.end();
    do {
        *--first = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--first = u'-';
    return {first, digits.end()};
}

} // namespace mirelta
