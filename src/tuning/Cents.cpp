// SPDX-License-Identifier: MIT
#include "tuning/Cents.h"

#include <cmath>
#include <cstdio>

#include "tuning/Pitch.h"

namespace tavrel {

long double CentsFromEqualTemperament(const Tuning& tuning, std::int16_t refPitch,
                                      std::int32_t noteIndex, std::int32_t octaveIndex) {
    return 1200.0L * std::log2(tuning.Frequency(refPitch, noteIndex, octaveIndex) /
                               ComputeFrequency(refPitch, noteIndex, octaveIndex));
}

std::string CentsText(long double cents, char decimalSeparator) {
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

}  // namespace tavrel
