// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "frontend/UsageError.h"
#include "tuning/Tuning.h"

namespace tavrel {

// What --temperament, --tonic and --scale ask for, as both programs take them.
struct TuningChoice {
    std::optional<std::string> Temperament;
    std::optional<std::string> Tonic;
    std::optional<std::string> ScalePath;

    bool IsEmpty() const { return !Temperament && !Tonic && !ScalePath; }
};

// The tuning chosen: equal temperament on C unless told otherwise. Or why the choice gives none;
// a scale file's problem names the file and the line, and does not point to the usage text.
std::variant<Tuning, UsageError> ChosenTuning(const TuningChoice& choice);

// The option names and the temperaments' names, for usage texts: "equal (Equal temperament), …".
std::string TemperamentList();

}  // namespace tavrel
