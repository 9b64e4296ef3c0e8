// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "synthesis/PcmFormat.h"

namespace tavrel {

// The phase advance per sample, w = (2π × frequency) ÷ 44100 (or the rate given), in extended
// precision.
long double ExtendedPhaseStep(long double frequency, std::int32_t rate = SampleRate);

// The sample of a sine at phase x: sin(x) × 20000 (or the amplitude given, up to 32767), rounded
// to the nearest integer, ties to even.
std::int16_t SampleAtPhase(long double x, long double amplitude = Amplitude);

// The sample of a sine of `frequency` at index n, from the phase computed anew for n. This is the
// definition of every sample the program plays: the fast path must give the same values.
std::int16_t SampleValue(long double frequency, std::uint32_t n);

// The sample of two sines sounding together at phases x1 and x2, each phase as a single tone's:
// (sin(x1) + sin(x2)) × 10000, rounded to the nearest integer, ties to even.
std::int16_t SampleAtPhases(long double x1, long double x2);

// The sample at index n of two tones that sound together: the definition of every such sample.
std::int16_t TwoToneSampleValue(long double first, long double second, std::uint32_t n);

// The sample of a playback in any shape, from the sine of its tone's phase or the sum of its two
// tones' sines: (sines × scale) × gain, rounded to the nearest integer, ties to even. The scale is
// the amplitude of each tone, the gain the ramp's (ToneShape.h). With a gain of 1 and the usual
// amplitude this is SampleValue or TwoToneSampleValue, as a product by 1 is exact.
std::int16_t ShapedSample(long double sines, long double scale, long double gain);
// The same value before it is rounded, or converted to float: (sines × scale) × gain.
long double ShapedValue(long double sines, long double scale, long double gain);

}  // namespace tavrel
