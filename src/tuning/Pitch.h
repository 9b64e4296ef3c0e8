// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace tavrel {

// Twelve-tone equal temperament anchored at A of octave 4 = refPitch, in extended precision.
// Indices outside their lists (-1 without selection) enter the formula as they are.
long double ComputeFrequency(std::int16_t refPitch, std::int32_t noteIndex,
                             std::int32_t octaveIndex);

// The status-line text: 12 decimals from at most 17 significant digits, then "(Hz)".
std::string FrequencyText(long double frequency, char decimalSeparator);
// The same without its unit.
std::string FrequencyDigits(long double frequency, char decimalSeparator);

}  // namespace tavrel
