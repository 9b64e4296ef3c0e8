// SPDX-License-Identifier: MIT
#include "tuning/Interval.h"

#include <cmath>

namespace tavrel {

Interval::Interval(const Rational& ratio)
    : Interval(ratio, std::log2(static_cast<long double>(ratio.Numerator())) -
                          std::log2(static_cast<long double>(ratio.Denominator()))) {}

Interval::Interval(std::optional<Rational> ratio, long double octaves)
    : ratio_(ratio), octaves_(octaves) {}

Interval Interval::InOctaves(long double octaves) {
    return Interval(std::nullopt, octaves);
}

Interval operator/(const Interval& a, const Interval& b) {
    if (a.Ratio() && b.Ratio()) {
        return Interval(*a.Ratio() / *b.Ratio());
    }
    return Interval::InOctaves(a.Octaves() - b.Octaves());
}

bool operator<(const Interval& a, const Interval& b) {
    if (a.Ratio() && b.Ratio()) {
        return *a.Ratio() < *b.Ratio();
    }
    return a.Octaves() < b.Octaves();
}

}  // namespace tavrel
