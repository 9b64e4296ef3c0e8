// SPDX-License-Identifier: MIT
#include "synthesis/SampleValue.h"

#include <cmath>

#include "synthesis/PcmFormat.h"

namespace tavrel {

namespace {

constexpr long double TwoPi = 6.283185307179586477L;

}  // namespace

// Each step is rounded to extended precision in this order, and the phase is never reduced into
// one period: that is what makes every sample reproducible to the bit.
long double ExtendedPhaseStep(long double frequency, std::int32_t rate) {
    return (TwoPi * frequency) / static_cast<long double>(rate);
}

std::int16_t SampleAtPhase(long double x, long double amplitude) {
    const long double y = std::sin(x) * amplitude;
    // lrint rounds in the current mode, which is to nearest with ties to even; |y| <= 32767 fits.
    return static_cast<std::int16_t>(std::lrint(y));
}

std::int16_t SampleValue(long double frequency, std::uint32_t n) {
    return SampleAtPhase(ExtendedPhaseStep(frequency) * static_cast<long double>(n));
}

std::int16_t SampleAtPhases(long double x1, long double x2) {
    // |y| <= 20000, as for one tone.
    return static_cast<std::int16_t>(std::lrint((std::sin(x1) + std::sin(x2)) * TwoToneAmplitude));
}

long double ShapedValue(long double sines, long double scale, long double gain) {
    return (sines * scale) * gain;
}

std::int16_t ShapedSample(long double sines, long double scale, long double gain) {
    // |y| <= 32767 for any amplitude up to full scale.
    return static_cast<std::int16_t>(std::lrint(ShapedValue(sines, scale, gain)));
}

std::int16_t TwoToneSampleValue(long double first, long double second, std::uint32_t n) {
    const auto index = static_cast<long double>(n);
    return SampleAtPhases(ExtendedPhaseStep(first) * index, ExtendedPhaseStep(second) * index);
}

}  // namespace tavrel
