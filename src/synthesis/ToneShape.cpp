// SPDX-License-Identifier: MIT
#include "synthesis/ToneShape.h"

#include <cmath>

namespace tavrel {
namespace {

constexpr long double HalfPi = 1.570796326794896619231L;

// sin²(π/2 · k/K), each step rounded to extended precision in this order.
long double RampGain(std::uint32_t k, std::uint32_t rampSamples) {
    const long double s =
        std::sin((HalfPi * static_cast<long double>(k)) / static_cast<long double>(rampSamples));
    return s * s;
}

}  // namespace

long double GainAt(const ToneShape& shape, std::uint32_t n) {
    if (n <= shape.RampSamples) {
        return RampGain(n, shape.RampSamples);
    }
    const std::uint32_t fromEnd = shape.TotalSamples - n + 1;
    if (n <= shape.TotalSamples && fromEnd <= shape.RampSamples) {
        return RampGain(fromEnd, shape.RampSamples);
    }
    return 1.0L;
}

bool OutsideRamps(const ToneShape& shape, std::uint32_t first, std::uint32_t count) {
    const std::uint64_t last = std::uint64_t{first} + count - 1;
    return shape.RampSamples == 0 ||
           (first > shape.RampSamples &&
            last + shape.RampSamples <= std::uint64_t{shape.TotalSamples});
}

}  // namespace tavrel
