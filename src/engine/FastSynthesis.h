// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/PhaseSplit.h"

namespace tavrel {

// The double-precision value of a sample lies within about 1e-11 of 20000 × sin(x_n), so it can
// round differently from the exact path only this close to a half-integer. Such samples, about
// two in a million, are computed by the exact path.
inline constexpr double FallbackDistance = 0x1p-20;

// Writes the samples for n = first, first + 1, … into `samples`, each equal to SampleValue at n,
// with SIMD where the processor has fused multiply-adds and the exact path elsewhere. Returns how
// many samples were taken from the exact path.
std::size_t FillSamples(const PhaseStep& step, std::uint32_t first, std::span<std::int16_t> samples,
                        double fallbackDistance = FallbackDistance);

// Whether this processor runs the SIMD path, and the name of its instruction set.
bool HasFastSynthesis();
const char* FastSynthesisTarget();

// The two stages of the SIMD path before rounding, so that each can be checked on its own: the
// phases x_n as high + low, and y = 20000 × sin(x_n). Meaningful only where HasFastSynthesis().
void FillPhases(const PhaseStep& step, std::uint32_t first, std::span<double> high,
                std::span<double> low);
void FillCurve(const PhaseStep& step, std::uint32_t first, std::span<double> y);

}  // namespace tavrel
