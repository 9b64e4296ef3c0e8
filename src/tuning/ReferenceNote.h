// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace tavrel {

// Where the scale is anchored: A (note index 9) of octave 4 sounds at the reference pitch.
inline constexpr std::int32_t ReferenceNoteIndex = 9;
inline constexpr std::int32_t ReferenceOctave = 4;

}  // namespace tavrel
