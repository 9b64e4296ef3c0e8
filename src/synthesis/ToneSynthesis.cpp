// SPDX-License-Identifier: MIT
#include "synthesis/ToneSynthesis.h"

#include "synthesis/FastSynthesis.h"

namespace tavrel {

void ToneSynthesis::Restart(const Voices& voices, std::uint32_t firstSample) {
    voices_ = voices;
    step_ = SplitPhaseStep(ExtendedPhaseStep(voices.First));
    secondStep_ = voices.Second ? ExtendedPhaseStep(*voices.Second) : 0.0L;
    sampleCounter_ = firstSample;
}

void ToneSynthesis::FillBuffer(Half half) {
    const std::span<std::int16_t> samples = BufferHalf(Samples, half);
    if (voices_.Second) {
        // Two tones take the exact path, sample by sample: a fill of two sines costs a few
        // milliseconds of the quarter second it has (the engine bench measures it), so a SIMD
        // path would buy nothing that a listener could notice.
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const auto n = static_cast<long double>(sampleCounter_ + static_cast<std::uint32_t>(i));
            samples[i] = SampleAtPhases(step_.Extended * n, secondStep_ * n);
        }
    } else {
        FillSamples(step_, sampleCounter_, samples);
    }
    sampleCounter_ += SamplesPerBuffer;
}

}  // namespace tavrel
