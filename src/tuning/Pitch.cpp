// SPDX-License-Identifier: MIT
#include "tuning/Pitch.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tuning/ReferenceNote.h"

namespace tavrel {

namespace {

constexpr int SignificantDigits = 17;
constexpr int Decimals = 12;

// |value| in fixed-point notation with Decimals decimals. Where the decimals would need more than
// SignificantDigits digits, the digits beyond those are written as zeros.
std::string FixedMagnitude(long double magnitude) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*Le", SignificantDigits - 1, magnitude);
    const std::string_view scientific(text);
    const int exponent = std::atoi(text + scientific.find('e') + 1);
    const int zeros = exponent + 1 + Decimals - SignificantDigits;
    if (zeros <= 0) {
        std::snprintf(text, sizeof text, "%.*Lf", Decimals, magnitude);
        return text;
    }
    std::string digits;
    digits += scientific[0];
    digits += scientific.substr(2, SignificantDigits - 1);
    digits.append(static_cast<std::size_t>(zeros), '0');
    digits.insert(digits.size() - Decimals, 1, '.');
    return digits;
}

}  // namespace

long double ComputeFrequency(std::int16_t refPitch, std::int32_t noteIndex,
                             std::int32_t octaveIndex) {
    const std::int32_t octaveOffset = octaveIndex - ReferenceOctave;
    const std::int32_t semitoneOffset = noteIndex - ReferenceNoteIndex;
    const long double exponent =
        static_cast<long double>(octaveOffset) + static_cast<long double>(semitoneOffset) / 12.0L;
    return std::exp(std::log(2.0L) * exponent) * static_cast<long double>(refPitch);
}

std::string FrequencyDigits(long double frequency, char decimalSeparator) {
    if (!std::isfinite(frequency)) {
        return std::to_string(static_cast<double>(frequency));
    }
    std::string text = frequency < 0 ? "-" : "";
    text += FixedMagnitude(std::fabs(frequency));
    text[text.size() - Decimals - 1] = decimalSeparator;
    return text;
}

std::string FrequencyText(long double frequency, char decimalSeparator) {
    return FrequencyDigits(frequency, decimalSeparator) + "(Hz)";
}

}  // namespace tavrel
