// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "tuning/Tuning.h"

namespace tavrel {

// A scale in the Scala format that the note names can carry: twelve pitches above 1/1, rising,
// the last of them the octave.
struct ScalaScale {
    std::string Description;  // UTF-8; a line that is not UTF-8 is read as Latin-1
    Tuning::Degrees Degrees;  // 1/1 and the first eleven pitches
};

// Why a text is not such a scale, and where: Line counts from 1.
struct ScaleProblem {
    std::size_t Line;
    std::string Message;
};

// Lines starting with "!" are comments. The first other line is the description, the next the
// number of pitches, then one pitch a line: cents when it holds a ".", else a ratio "a/b" or a
// whole number, with whatever follows it on the line ignored. Nothing but blank lines may follow
// the pitches, and a text with control characters in it is no scale.
std::variant<ScalaScale, ScaleProblem> ParseScalaScale(std::string_view text);

}  // namespace tavrel
