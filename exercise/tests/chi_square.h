// Bounds for chi-square goodness-of-fit checks that fail by chance with
// probability below one in a billion.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace mirelta::testing {

// The chi-square statistic of observed counts against expected ones.
inline double ChiSquare(const std::vector<std::int64_t>& observed, const std::vector<double>& expected)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < observed.size(); ++i) {
        const double diff = static_cast<double>(observed[i]) - expected[i];
        sum += diff * diff / expected[i];
    }
    return sum;
}

// Upper quantile by the Wilson-Hilferty approximation; z = 6.1 is the normal
// quantile of 5e-10, and the approximation errs on the generous side there.
inline double ChiSquareBound(int degreesOfFreedom)
{
    constexpr double z = 6.1;
    const double k = degreesOfFreedom;
    const double t = 1.0 - 2.0 / (9.0 * k) + z * std::sqrt(2.0 / (9.0 * k));
    return k * t * t * t;
}

} // namespace mirelta::testing
