// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "tuning/Tuning.h"

namespace tavrel {

// A scale in the Scala format that the note names can carry: twelve pitches, the last of them the
// octave and the others, in any order, between 1/1 and the octave.
struct ScalaScale {
    std::string Description;  // UTF-8; a line that is not UTF-8 is read as Latin-1
    Tuning::Degrees Degrees;  // 1/1 and the first eleven pitches
};

// The pitches of a scale that the note names can carry.
inline constexpr std::size_t ScalePitches = 12;

// What keeps a text, or a file, from being such a scale.
enum class ScaleFault {
    // The file as a whole: it cannot be read (Errno says why), or it is larger than a scale.
    Unreadable,
    TooLarge,
    // The text as a whole, at the line where it shows.
    NotText,        // control characters
    NoDescription,  // not a line but comments
    // The number of pitches: there is none, or Word, as the line gives it, is no number or not
    // ScalePitches.
    CountMissing,
    CountNotANumber,
    CountNotTwelve,
    // One pitch: Pitch says which, and Word is the pitch as the line gives it.
    PitchesMissing,  // the text ends before Pitch
    PitchBlank,
    CentsNotANumber,
    NeitherRatioNorCents,
    ZeroDenominator,
    TermTooWide,  // wider than 32 bits
    NotAboveUnison,
    NotTheOctave,  // the last pitch
    NotWithinOctave,
    // After the pitches.
    TooManyPitches,
};

// Why a text or a file is no scale, and where. It is a value and not an exception: a scale is
// outside input, and a bad one is a thing to tell the user rather than a fault of the program;
// the caller decides what to do about it and words it for its user (frontend/ScaleProblemText.h).
struct ScaleProblem {
    ScaleFault Fault;
    std::size_t Line = 0;   // counts from 1; 0 when the file as a whole is at fault
    std::size_t Pitch = 0;  // counts from 1; 0 when no one pitch is at fault
    std::string Word{};     // the text at fault, as the file has it
    int Errno = 0;          // for Unreadable
};

// Lines starting with "!" are comments. The first other line is the description, the next the
// number of pitches, then one pitch a line: cents when its value holds a ".", else a ratio "a/b" or
// a whole number, with whatever follows the value on the line ignored. Nothing but blank lines may
// follow the pitches, and a text with control characters in it is no scale. Lines end at LF, CR LF
// or CR; a UTF-8 byte-order mark before the text and a DOS end-of-file mark after it are skipped.
std::variant<ScalaScale, ScaleProblem> ParseScalaScale(std::string_view text);

}  // namespace tavrel
