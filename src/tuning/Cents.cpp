// SPDX-License-Identifier: MIT
#include "tuning/Cents.h"

#include <cmath>

#include "tuning/Pitch.h"

namespace tavrel {

long double CentsFromEqualTemperament(const Tuning& tuning, std::int16_t refPitch,
                                      std::int32_t noteIndex, std::int32_t octaveIndex) {
    return 1200.0L * std::log2(tuning.Frequency(refPitch, noteIndex, octaveIndex) /
                               ComputeFrequency(refPitch, noteIndex, octaveIndex));
}

}  // namespace tavrel
