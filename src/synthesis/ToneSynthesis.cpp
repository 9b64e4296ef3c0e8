// SPDX-License-Identifier: MIT
#include "synthesis/ToneSynthesis.h"

#include <cmath>

#include "synthesis/FastSynthesis.h"

namespace tavrel {

void ToneSynthesis::Restart(const Voices& voices, std::uint32_t firstSample,
                            const ToneShape& shape) {
    voices_ = voices;
    shape_ = shape;
    step_ = SplitPhaseStep(ExtendedPhaseStep(voices.First));
    secondStep_ = voices.Second ? ExtendedPhaseStep(*voices.Second) : 0.0L;
    sampleCounter_ = firstSample;
}

void ToneSynthesis::FillBuffer(Half half) {
    const std::span<std::int16_t> samples = BufferHalf(Samples, half);
    // Two tones, and the buffers of a ramp, take the exact path, sample by sample: such a fill
    // costs a few milliseconds of the quarter second it has (the engine bench measures it), so a
    // SIMD path would buy nothing that a listener could notice.
    if (voices_.Second || !OutsideRamps(shape_, sampleCounter_, SamplesPerBuffer)) {
        FillExactly(samples);
    } else {
        FillSamples(step_, sampleCounter_, samples, shape_.Amplitude);
    }
    sampleCounter_ += SamplesPerBuffer;
}

void ToneSynthesis::FillExactly(std::span<std::int16_t> samples) const {
    // Each of two tones has half the amplitude, so that their sum peaks at it at most.
    const long double scale = voices_.Second ? shape_.Amplitude / 2 : shape_.Amplitude;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const std::uint32_t n = sampleCounter_ + static_cast<std::uint32_t>(i);
        const auto index = static_cast<long double>(n);
        long double sines = std::sin(step_.Extended * index);
        if (voices_.Second) {
            sines += std::sin(secondStep_ * index);
        }
        samples[i] = ShapedSample(sines, scale, GainAt(shape_, n));
    }
}

}  // namespace tavrel
