// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

#include "synthesis/PcmFormat.h"
#include "synthesis/PhaseSplit.h"
#include "synthesis/SampleBuffer.h"
#include "synthesis/SampleValue.h"
#include "synthesis/ToneShape.h"

namespace tavrel {

// What sounds in a playback: one tone at the full amplitude, or two together at half of it each.
struct Voices {
    long double First;  // hertz
    std::optional<long double> Second;
};

// The samples of one playback: the sample counter runs on across halves and refills, so the wave
// continues without a break from one buffer to the next. The voices, the counter and the
// phase steps of the voices change only together, in Restart.
class ToneSynthesis {
public:
    // The store that the halves are filled into and that the device plays from.
    SampleBuffer Samples{};

    // Starts the tones of `voices` in `shape` at sample `firstSample`; a playback starts at its
    // first.
    void Restart(const Voices& voices, std::uint32_t firstSample = 1, const ToneShape& shape = {});
    // Fills one half with the next SamplesPerBuffer samples, each equal to SampleValue, or to
    // TwoToneSampleValue for two tones, in the usual shape; to ShapedSample in any other.
    void FillBuffer(Half half);

    const Voices& Sounding() const { return voices_; }
    const ToneShape& Shape() const { return shape_; }
    long double Frequency() const { return voices_.First; }
    // The index of the next sample to fill.
    std::uint32_t SampleCounter() const { return sampleCounter_; }

private:
    // The samples of the buffer, one at a time, on the exact path.
    void FillExactly(std::span<std::int16_t> samples) const;

    Voices voices_{0.0L, std::nullopt};
    ToneShape shape_;
    std::uint32_t sampleCounter_ = 1;
    PhaseStep step_;                 // of the first voice, split once per playback
    long double secondStep_ = 0.0L;  // of the second voice, if there is one
};

}  // namespace tavrel
