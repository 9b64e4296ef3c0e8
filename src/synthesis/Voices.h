// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

namespace tavrel {

// What sounds in a playback: one tone at the full amplitude, or two together at half of it each.
struct Voices {
    long double First;  // hertz
    std::optional<long double> Second;
};

}  // namespace tavrel
