// The fixed texts of an exercise, each Vietnamese letter one precomposed
// code point.
#pragma once

#include <string_view>

namespace mirelta::texts {

inline constexpr std::u16string_view kGreater = u">";
inline constexpr std::u16string_view kLess = u"<";
inline constexpr std::u16string_view kEqual = u"=";

inline constexpr std::u16string_view kRight = u"\u0110\u00FAng"; // "Đúng"
inline constexpr std::u16string_view kWrong = u"Sai";

} // namespace mirelta::texts
