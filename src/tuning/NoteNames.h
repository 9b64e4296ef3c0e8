// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tavrel {

// The note list in German usage, from "C" up to "H"; index 9 (ReferenceNoteIndex) is A.
inline constexpr std::array<std::string_view, 12> NoteNames = {
    "C", "Cis/Des", "D", "Dis/Es", "E", "F", "Fis/Ges", "G", "Gis/As", "A", "B", "H"};

// The index of a note given as a list entry or as either half of a two-name entry ("Cis", "Des"),
// ignoring case; nothing when no entry has that name.
std::optional<std::int32_t> NoteIndexOf(std::string_view name);

}  // namespace tavrel
