// SPDX-License-Identifier: MIT
#include "cli/BeatLine.h"

#include <algorithm>

#include "tuning/Beats.h"
#include "tuning/SignedThousandths.h"

namespace tavrel::cli {
namespace {

std::string IntervalName(const Beating& beating) {
    std::string name(beating.Nearest->Name);
    if (beating.Octaves > 0) {
        name += " + " + std::to_string(beating.Octaves) +
                (beating.Octaves == 1 ? " octave" : " octaves");
    }
    return name;
}

}  // namespace

std::string BeatLine(long double first, long double second, char decimalSeparator) {
    const Beating beating = BeatingOf(std::min(first, second), std::max(first, second));
    const std::string rate = SignedThousandths(beating.PerSecond, decimalSeparator);
    const char* width = rate == "+0" + std::string(1, decimalSeparator) + "000" ? "pure"
                        : beating.PerSecond < 0                                 ? "narrow"
                                                                                : "wide";
    return "beats: " + rate + " per second (" + IntervalName(beating) + ", " + width + ")";
}

}  // namespace tavrel::cli
