// SPDX-License-Identifier: MIT
#include "synthesis/ToneShape.h"

#include <cmath>

namespace tavrel {
namespace {

constexpr long double HalfPi = 1.570796326794896619231L;

// sin²(π/2 · k/K), each step rounded to the precision of `Real` in this order.
template <typename Real>
Real RampGain(std::uint32_t k, std::uint32_t rampSamples) {
    const Real s = std::sin((static_cast<Real>(HalfPi) * static_cast<Real>(k)) /
                            static_cast<Real>(rampSamples));
    return s * s;
}

template <typename Real>
Real Gain(const ToneShape& shape, std::uint32_t n) {
    if (n <= shape.RampSamples) {
        return RampGain<Real>(n, shape.RampSamples);
    }
    const std::uint32_t fromEnd = shape.TotalSamples - n + 1;
    if (n <= shape.TotalSamples && fromEnd <= shape.RampSamples) {
        return RampGain<Real>(fromEnd, shape.RampSamples);
    }
    return 1;
}

}  // namespace

long double GainAt(const ToneShape& shape, std::uint32_t n) {
    return Gain<long double>(shape, n);
}

double NearGainAt(const ToneShape& shape, std::uint32_t n) {
    return Gain<double>(shape, n);
}

bool OutsideRamps(const ToneShape& shape, std::uint32_t first, std::uint32_t count) {
    const std::uint64_t last = std::uint64_t{first} + count - 1;
    return shape.RampSamples == 0 ||
           (first > shape.RampSamples &&
            last + shape.RampSamples <= std::uint64_t{shape.TotalSamples});
}

}  // namespace tavrel
