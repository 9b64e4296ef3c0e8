// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "tuning/Tuning.h"

namespace tavrel {

// What --temperament, --tonic and --scale ask for, as both programs take them.
struct TuningChoice {
    std::optional<std::string> Temperament;
    std::optional<std::string> Tonic;
    std::optional<std::string> ScalePath;

    bool IsEmpty() const { return !Temperament && !Tonic && !ScalePath; }
};

// Why the choice gives no tuning, in one line. A scale file's problem names the file and the
// line, and is about the file rather than the way the program was called.
struct TuningProblem {
    std::string Message;
    bool InScaleFile = false;
};

// The tuning chosen: equal temperament on C unless told otherwise.
std::variant<Tuning, TuningProblem> ChosenTuning(const TuningChoice& choice);

// The option names and the temperaments' names, for usage texts: "equal (Equal temperament), …".
std::string TemperamentList();

}  // namespace tavrel
