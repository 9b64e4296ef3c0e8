// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "synthesis/PcmFormat.h"
#include "synthesis/PhaseSplit.h"
#include "synthesis/SampleBuffer.h"
#include "synthesis/SampleValue.h"

namespace tavrel {

// The samples of one playback: the sample counter runs on across halves and refills, so the wave
// continues without a break from one buffer to the next. The frequency, the counter and the
// phase step split from the frequency change only together, in Restart.
class ToneSynthesis {
public:
    // The store that the halves are filled into and that the device plays from.
    SampleBuffer Samples{};

    // Starts the tone of `frequency` at sample `firstSample`; a playback starts at its first.
    void Restart(long double frequency, std::uint32_t firstSample = 1);
    // Fills one half with the next SamplesPerBuffer samples, each equal to SampleValue.
    void FillBuffer(Half half);

    long double Frequency() const { return frequency_; }
    // The index of the next sample to fill.
    std::uint32_t SampleCounter() const { return sampleCounter_; }

private:
    long double frequency_ = 0.0L;
    std::uint32_t sampleCounter_ = 1;
    PhaseStep step_;  // of frequency_, split once per playback
};

}  // namespace tavrel
