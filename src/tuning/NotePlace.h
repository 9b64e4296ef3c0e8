// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "tuning/NoteNames.h"

namespace tavrel {

// A note of the list in one of the octaves.
struct NotePlace {
    std::int32_t NoteIndex;
    std::int32_t OctaveIndex;

    bool operator==(const NotePlace&) const = default;
};

// The note `semitones` (0 or more) above, in the octave where it lies, as the note list and the
// octave list name it there: E of octave 5, not note 16 of octave 4, which equal temperament's
// formula would reach by another rounding.
constexpr NotePlace NoteAbove(NotePlace note, std::int32_t semitones) {
    constexpr auto notes = static_cast<std::int32_t>(NoteNames.size());
    const std::int32_t index = note.NoteIndex + semitones;
    return {index % notes, note.OctaveIndex + index / notes};
}

}  // namespace tavrel
