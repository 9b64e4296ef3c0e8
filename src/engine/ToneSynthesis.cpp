#include "ToneSynthesis.h"

#include <cassert>
#include <cmath>

namespace tavrel {

namespace {

constexpr long double TwoPi = 6.283185307179586477L;

}  // namespace

std::int16_t SampleValue(long double frequency, std::uint32_t n) {
    // Each step is rounded to extended precision in this order, and the phase is never reduced
    // into one period: that is what makes every sample reproducible to the bit.
    const long double w = (TwoPi * frequency) / static_cast<long double>(SampleRate);
    const long double x = w * static_cast<long double>(n);
    const long double y = std::sin(x) * Amplitude;
    // The default rounding mode rounds ties to even.
    return static_cast<std::int16_t>(std::nearbyint(y));
}

void ToneSynthesis::Restart(long double frequency) {
    Frequency = frequency;
    SampleCounter = 1;
}

std::span<std::int16_t, SamplesPerBuffer> BufferHalf(SampleBuffer& samples, int half) {
    assert(half == 1 || half == 2);
    return std::span<std::int16_t, SamplesPerBuffer>(
        samples.data() + static_cast<std::size_t>(half - 1) * SamplesPerBuffer, SamplesPerBuffer);
}

void ToneSynthesis::FillBuffer(int half) {
    for (std::int16_t& sample : BufferHalf(Samples, half)) {
        sample = SampleValue(Frequency, SampleCounter);
        ++SampleCounter;
    }
}

}  // namespace tavrel
