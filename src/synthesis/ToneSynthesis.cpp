// SPDX-License-Identifier: MIT
#include "synthesis/ToneSynthesis.h"

#include "synthesis/FastSynthesis.h"

namespace tavrel {

void ToneSynthesis::Restart(long double frequency, std::uint32_t firstSample) {
    frequency_ = frequency;
    step_ = SplitPhaseStep(ExtendedPhaseStep(frequency));
    sampleCounter_ = firstSample;
}

void ToneSynthesis::FillBuffer(Half half) {
    FillSamples(step_, sampleCounter_, BufferHalf(Samples, half));
    sampleCounter_ += SamplesPerBuffer;
}

}  // namespace tavrel
