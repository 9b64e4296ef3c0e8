// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace tavrel {

// One tone as a front end has resolved it from its settings and its tuning: what sounds, and for
// how long. Below the front ends nothing knows the tuning; this value is all that comes down.
struct Tone {
    long double Frequency;  // hertz
    // As the front end read it: a window's field may hold a value typed out of range, which a
    // playback keeps to MinSeconds..MaxSeconds (playback/ToneSettings.h).
    std::int32_t Seconds;
};

}  // namespace tavrel
