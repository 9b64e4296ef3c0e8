// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

#include "synthesis/PcmFormat.h"

namespace tavrel {

// One tone, or two together, as a front end has resolved it from its settings and its tuning: what
// sounds, and for how long. Below the front ends nothing knows the tuning; this value is all that
// comes down.
struct Tone {
    long double Frequency;  // hertz
    // As the front end read it: a window's field may hold a value typed out of range, which a
    // playback keeps to MinSeconds..MaxSeconds (playback/ToneSettings.h).
    std::int32_t Seconds;
    // A second tone that sounds together with the first, as tuners listen to an interval.
    std::optional<long double> SecondFrequency = std::nullopt;
};

// Whether the output can carry every tone that sounds.
constexpr bool IsPlayable(const Tone& tone) {
    return IsPlayable(tone.Frequency) &&
           (!tone.SecondFrequency || IsPlayable(*tone.SecondFrequency));
}

}  // namespace tavrel
