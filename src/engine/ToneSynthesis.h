// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/PhaseSplit.h"
#include "engine/SampleValue.h"
#include "engine/ToneConstants.h"

namespace tavrel {

// Two halves of SamplesPerBuffer samples each; half 1 and half 2 are played in turn.
using SampleBuffer = std::array<std::int16_t, 2 * SamplesPerBuffer>;

// Half 1 or half 2 of a sample store.
std::span<std::int16_t, SamplesPerBuffer> BufferHalf(SampleBuffer& samples, int half);

// The samples of one playback: SampleCounter runs on across halves and refills, so the wave
// continues without a break from one buffer to the next.
class ToneSynthesis {
public:
    long double Frequency = 0.0L;
    std::uint32_t SampleCounter = 1;
    SampleBuffer Samples{};

    // Starts a playback of `frequency` at its first sample (n = 1).
    void Restart(long double frequency);
    // Fills half 1 or half 2 with the next SamplesPerBuffer samples, each equal to SampleValue.
    void FillBuffer(int half);

private:
    PhaseStep step_;  // of Frequency, split once per playback
};

}  // namespace tavrel
