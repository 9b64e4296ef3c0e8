// SPDX-License-Identifier: MIT
#include "cli/TuningTable.h"

#include <cmath>
#include <cstdio>

#include "frontend/InputRanges.h"
#include "synthesis/PcmFormat.h"
#include "tuning/NoteNames.h"
#include "tuning/Pitch.h"

namespace tavrel::cli {

namespace {

std::string SignedCents(long double cents, char decimalSeparator) {
    char text[32];
    std::snprintf(text, sizeof text, "%+.3Lf", cents);
    std::string signedText(text);
    // A deviation too small to show is none, whichever side it lies on.
    if (signedText == "-0.000") {
        signedText = "+0.000";
    }
    signedText[signedText.size() - 4] = decimalSeparator;
    return signedText;
}

}  // namespace

std::string TuningTable(const Tuning& tuning, std::int16_t refPitch,
                        std::optional<std::int32_t> octave, char decimalSeparator) {
    std::string table = "note\toctave\tfrequency\tcents\tplayable\n";
    const std::int32_t first = octave.value_or(MinOctave);
    const std::int32_t last = octave.value_or(MaxOctave);
    for (std::int32_t octaveIndex = first; octaveIndex <= last; ++octaveIndex) {
        for (std::int32_t noteIndex = 0; noteIndex < static_cast<std::int32_t>(NoteNames.size());
             ++noteIndex) {
            const long double frequency = tuning.Frequency(refPitch, noteIndex, octaveIndex);
            const long double equal = ComputeFrequency(refPitch, noteIndex, octaveIndex);
            table += std::string(NoteNames[static_cast<std::size_t>(noteIndex)]) + "\t" +
                     std::to_string(octaveIndex) + "\t" +
                     FrequencyText(frequency, decimalSeparator) + "\t" +
                     SignedCents(1200.0L * std::log2(frequency / equal), decimalSeparator) + "\t" +
                     (IsPlayable(frequency) ? "yes" : "no") + "\n";
        }
    }
    return table;
}

}  // namespace tavrel::cli
