// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

#include "tuning/Tuning.h"

namespace tavrel {

// The commas that historical temperaments spread over their fifths.
enum class Comma {
    Pythagorean,  // twelve pure fifths above seven octaves: 3^12/2^19
    Syntonic,     // four pure fifths above a pure major third and two octaves: 81/80
    Schisma,      // the difference of the two: Pythagorean / syntonic
};

// How much a fifth is narrowed: Numerator/Denominator of a comma; a pure fifth is 3/2.
struct FifthTempering {
    Comma Of;
    std::int32_t Numerator;
    std::int32_t Denominator;
};

inline constexpr FifthTempering PureFifth{Comma::Pythagorean, 0, 1};

// The eleven fifths of the chain Es–B–F–C–G–D–A–E–H–Fis–Cis–Gis, from Es–B up.
using FifthChain = std::array<FifthTempering, 11>;

// The twelve notes from C up that the chain gives, each brought into C's octave. Exact ratios
// where a note's tempering cancels out; a Denominator must divide 12 (quarters and sixths do).
Tuning::Degrees DegreesOfChain(const FifthChain& fifths);

}  // namespace tavrel
