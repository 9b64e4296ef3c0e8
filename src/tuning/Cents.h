// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

#include "tuning/Tuning.h"

namespace tavrel {

// How far the note lies from the same note of equal temperament on the same reference, in cents:
// positive when it is higher.
long double CentsFromEqualTemperament(const Tuning& tuning, std::int16_t refPitch,
                                      std::int32_t noteIndex, std::int32_t octaveIndex);

// Cents as the table and the window show them: signed, three decimals, "+0.000" for a deviation
// too small to show.
std::string CentsText(long double cents, char decimalSeparator);

}  // namespace tavrel
