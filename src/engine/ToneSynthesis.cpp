// SPDX-License-Identifier: MIT
#include "engine/ToneSynthesis.h"

#include <cassert>

#include "engine/FastSynthesis.h"

namespace tavrel {

void ToneSynthesis::Restart(long double frequency) {
    Frequency = frequency;
    step_ = SplitPhaseStep(ExtendedPhaseStep(frequency));
    SampleCounter = 1;
}

std::span<std::int16_t, SamplesPerBuffer> BufferHalf(SampleBuffer& samples, int half) {
    assert(half == 1 || half == 2);
    return std::span<std::int16_t, SamplesPerBuffer>(
        samples.data() + static_cast<std::size_t>(half - 1) * SamplesPerBuffer, SamplesPerBuffer);
}

void ToneSynthesis::FillBuffer(int half) {
    FillSamples(step_, SampleCounter, BufferHalf(Samples, half));
    SampleCounter += SamplesPerBuffer;
}

}  // namespace tavrel
