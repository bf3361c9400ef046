// An answer key that knows nothing of the program: it reads the fractions
// back from the boxes' texts and compares them by exact integer arithmetic.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace oracle {

struct Fractions {
    long long a, b, c, d;
};

// Plain decimal text only: an optional hyphen-minus, then 1 to 18 digits.
inline std::optional<long long> Number(std::u16string_view text)
{
    const bool negative = !text.empty() && text.front() == u'-';
    if (negative)
        text.remove_prefix(1);
    if (text.empty() || text.size() > 18)
        return std::nullopt;
    long long value = 0;
    for (const char16_t digit : text) {
        if (digit < u'0' || digit > u'9')
            return std::nullopt;
        value = value * 10 + (digit - u'0');
    }
    return negative ? -value : value;
}

// The four numbers of a row, from its boxes' texts in the order a, b, c, d.
inline std::optional<Fractions> Row(std::u16string_view a, std::u16string_view b, std::u16string_view c,
                                    std::u16string_view d)
{
    const auto na = Number(a), nb = Number(b), nc = Number(c), nd = Number(d);
    if (!na || !nb || !nc || !nd)
        return std::nullopt;
    return Fractions{*na, *nb, *nc, *nd};
}

// The sign between a/b and c/d; denominators of either sign are handled.
inline std::u16string Sign(const Fractions& f)
{
    // a/b ? c/d  <=>  a*d*sign(b*d) ? c*b*sign(b*d)
    long long left = f.a * f.d;
    long long right = f.c * f.b;
    if ((f.b < 0) != (f.d < 0)) {
        left = -left;
        right = -right;
    }
    if (left > right)
        return u">";
    if (left < right)
        return u"<";
    return u"=";
}

inline bool InRange(const Fractions& f)
{
    return f.a >= -10 && f.a <= -1 && f.b >= 2 && f.b <= 101 && f.c >= -7 && f.c <= 2 && f.d >= 4
        && (f.d <= 103 || (f.d <= f.b + 9 && f.d > f.b));
}

} // namespace oracle
