#pragma once

#include <cstdint>
#include <string>

namespace mirelta {

// Plain decimal text: a hyphen-minus for negatives, no plus sign, no padding,
// no digit grouping. UTF-16, like every text the window shows.
[[nodiscard]] std::u16string IntToStr(std::int32_t value);

} // namespace mirelta
