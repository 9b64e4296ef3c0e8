// SPDX-License-Identifier: MIT
#include "synthesis/PhaseSplit.h"

#include <cmath>
#include <limits>

namespace tavrel {

namespace {

constexpr int ExtendedFractionBits = std::numeric_limits<long double>::digits - 1;

long double ExtendedProduct(const PhaseStep& step, std::uint32_t n) {
    return step.Extended * static_cast<long double>(n);
}

}  // namespace

PhaseStep SplitPhaseStep(long double extendedStep) {
    const auto high = static_cast<double>(extendedStep);
    return {extendedStep, high, static_cast<double>(extendedStep - high)};
}

std::optional<double> BlockPhaseUlp(const PhaseStep& step, std::uint32_t first,
                                    std::uint32_t last) {
    const int binade = std::ilogb(ExtendedProduct(step, first));
    if (first == 0 || binade != std::ilogb(ExtendedProduct(step, last))) {
        return std::nullopt;
    }
    return std::ldexp(1.0, binade - ExtendedFractionBits);
}

SplitPhase ExtendedPhase(const PhaseStep& step, std::uint32_t n) {
    const long double x = ExtendedProduct(step, n);
    const auto high = static_cast<double>(x);
    // x - high is exact in extended precision and, at most 11 bits long, exact in double too.
    return {high, static_cast<double>(x - high)};
}

}  // namespace tavrel
