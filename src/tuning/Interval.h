// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "tuning/Rational.h"

namespace tavrel {

// How far a pitch lies above another: exact where it is a ratio of whole numbers, so that a
// rational tuning is computed from its integers, and otherwise its size in octaves (log2 of the
// ratio) in extended precision.
class Interval {
public:
    explicit Interval(const Rational& ratio);
    static Interval InOctaves(long double octaves);

    const std::optional<Rational>& Ratio() const { return ratio_; }
    long double Octaves() const { return octaves_; }

private:
    Interval(std::optional<Rational> ratio, long double octaves);

    std::optional<Rational> ratio_;
    long double octaves_;
};

// The interval from b up to a: exact when both are.
Interval operator/(const Interval& a, const Interval& b);

// Whether a is the smaller interval, compared exactly where both are exact.
bool operator<(const Interval& a, const Interval& b);

}  // namespace tavrel
