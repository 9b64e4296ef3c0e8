// SPDX-License-Identifier: MIT
#include "cli/TuningTable.h"

#include "frontend/InputRanges.h"
#include "synthesis/PcmFormat.h"
#include "tuning/Cents.h"
#include "tuning/NoteNames.h"
#include "tuning/Pitch.h"

namespace tavrel::cli {

std::string TuningTable(const Tuning& tuning, std::int16_t refPitch,
                        std::optional<std::int32_t> octave, char decimalSeparator) {
    std::string table = "note\toctave\tfrequency\tcents\tplayable\n";
    const std::int32_t first = octave.value_or(MinOctave);
    const std::int32_t last = octave.value_or(MaxOctave);
    for (std::int32_t octaveIndex = first; octaveIndex <= last; ++octaveIndex) {
        for (std::int32_t noteIndex = 0; noteIndex < static_cast<std::int32_t>(NoteNames.size());
             ++noteIndex) {
            const long double frequency = tuning.Frequency(refPitch, noteIndex, octaveIndex);
            table += std::string(NoteNames[static_cast<std::size_t>(noteIndex)]) + "\t" +
                     std::to_string(octaveIndex) + "\t" +
                     FrequencyText(frequency, decimalSeparator) + "\t" +
                     CentsText(CentsFromEqualTemperament(tuning, refPitch, noteIndex, octaveIndex),
                               decimalSeparator) +
                     "\t" + (IsPlayable(frequency) ? "yes" : "no") + "\n";
        }
    }
    return table;
}

}  // namespace tavrel::cli
