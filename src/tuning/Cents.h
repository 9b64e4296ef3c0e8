// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "tuning/Tuning.h"

namespace tavrel {

// How far the note lies from the same note of equal temperament on the same reference, in cents:
// positive when it is higher.
long double CentsFromEqualTemperament(const Tuning& tuning, std::int16_t refPitch,
                                      std::int32_t noteIndex, std::int32_t octaveIndex);

}  // namespace tavrel
