// SPDX-License-Identifier: MIT
#include "frontend/ScaleProblemText.h"

#include <cstring>

#include "text/Printable.h"
#include "tuning/ScalaFile.h"

namespace tavrel {
namespace {

// "pitch 3 "200.0"": a pitch as the line gives it.
std::string NamedPitch(const ScaleProblem& problem) {
    return "pitch " + std::to_string(problem.Pitch) + " " + Quoted(problem.Word);
}

// "pitch 3: "fifth"": a pitch that could not be read as one.
std::string UnreadPitch(const ScaleProblem& problem) {
    return "pitch " + std::to_string(problem.Pitch) + ": " + Quoted(problem.Word);
}

}  // namespace

std::string ScaleFaultText(const ScaleProblem& problem) {
    switch (problem.Fault) {
        case ScaleFault::Unreadable:
            return std::strerror(problem.Errno);
        case ScaleFault::TooLarge:
            return "larger than " + std::to_string(MaxScaleFileBytes / 1024) + " KiB: not a scale";
        case ScaleFault::NotText:
            return "not a text file: it holds control characters";
        case ScaleFault::NoDescription:
            return "no description line: the file holds no scale";
        case ScaleFault::CountMissing:
            return "the number of pitches is missing";
        case ScaleFault::CountNotANumber:
            return Quoted(problem.Word) + " is not a number of pitches";
        case ScaleFault::CountNotTwelve:
            return "the scale has " + Printable(problem.Word) + " pitches; the note names need " +
                   std::to_string(ScalePitches) + ", the last of them the octave (2/1 or 1200.0)";
        case ScaleFault::PitchesMissing:
            return "the scale ends after " + std::to_string(problem.Pitch - 1) + " of its " +
                   std::to_string(ScalePitches) + " pitches";
        case ScaleFault::PitchBlank:
            return "pitch " + std::to_string(problem.Pitch) +
                   ": a pitch is missing: the line is blank";
        case ScaleFault::CentsNotANumber:
            return UnreadPitch(problem) + " is not a number of cents";
        case ScaleFault::NeitherRatioNorCents:
            return UnreadPitch(problem) + " is neither a ratio nor a number of cents";
        case ScaleFault::ZeroDenominator:
            return UnreadPitch(problem) + " has a zero denominator";
        case ScaleFault::TermTooWide:
            return UnreadPitch(problem) + " has a term of more than 32 bits";
        case ScaleFault::NotAboveUnison:
            return UnreadPitch(problem) + " is no pitch: it does not lie above 1/1";
        case ScaleFault::NotTheOctave:
            return NamedPitch(problem) +
                   " is not the octave, 2/1 or 1200.0, that the last pitch must be";
        case ScaleFault::NotWithinOctave:
            return NamedPitch(problem) + " does not lie within the octave";
        case ScaleFault::TooManyPitches:
            return "more pitches than the " + std::to_string(ScalePitches) +
                   " that the scale announces";
    }
    return {};
}

std::string ScaleProblemText(std::string_view path, const ScaleProblem& problem) {
    const std::string where =
        problem.Line == 0 ? Printable(path) : Printable(path) + ":" + std::to_string(problem.Line);
    return where + ": " + ScaleFaultText(problem);
}

}  // namespace tavrel
