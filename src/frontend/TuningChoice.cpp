// SPDX-License-Identifier: MIT
#include "frontend/TuningChoice.h"

#include <vector>

#include "frontend/Joined.h"
#include "frontend/ScaleProblemText.h"
#include "text/Printable.h"
#include "tuning/NoteNames.h"
#include "tuning/ScalaFile.h"
#include "tuning/Temperament.h"

namespace tavrel {

std::string TemperamentList() {
    std::vector<std::string> names;
    for (const TemperamentName& name : TemperamentNames()) {
        names.push_back(std::string(name.Name) + " (" + std::string(name.DisplayName) + ")");
    }
    return Joined(names, ", ");
}

std::variant<Tuning, UsageError> ChosenTuning(const TuningChoice& choice) {
    if (choice.Temperament && choice.ScalePath) {
        return UsageError{"give either --temperament or --scale, not both"};
    }
    std::int32_t tonicIndex = 0;
    if (choice.Tonic) {
        const auto index = NoteIndexOf(*choice.Tonic);
        if (!index) {
            return UsageError{"unknown tonic " + Quoted(*choice.Tonic) + "; the notes are " +
                              Joined(NoteNames, ", ") + ", or either name of a pair"};
        }
        tonicIndex = *index;
    }
    if (choice.ScalePath) {
        auto scale = ReadScalaFile(*choice.ScalePath, tonicIndex);
        if (const auto* problem = std::get_if<ScaleProblem>(&scale)) {
            return UsageError{ScaleProblemText(*choice.ScalePath, *problem), false};
        }
        return std::get<Tuning>(std::move(scale));
    }
    const std::string name = choice.Temperament.value_or("equal");
    if (auto temperament = NamedTemperament(name, tonicIndex)) {
        return *std::move(temperament);
    }
    return UsageError{"unknown temperament " + Quoted(name) + "; the temperaments are " +
                      TemperamentList()};
}

}  // namespace tavrel
