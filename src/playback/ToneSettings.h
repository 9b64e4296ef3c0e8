// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

#include "tuning/NotePlace.h"

namespace tavrel {

// The four inputs as the window holds them. The indices are list positions, -1 without selection;
// RefPitch is kept in 16 bits as read, so a value typed out of range stays what it is.
struct ToneSettings {
    std::int16_t RefPitch;
    std::int32_t NoteIndex;
    std::int32_t OctaveIndex;
    std::int32_t Seconds;
    // A second note to sound together with the first.
    std::optional<NotePlace> Second = std::nullopt;
};

// How long a playback lasts: Seconds outside these is played as the nearer of them. The window's
// field and the render tool's option offer the same range.
inline constexpr std::int32_t MinSeconds = 1;
inline constexpr std::int32_t MaxSeconds = 3600;

}  // namespace tavrel
