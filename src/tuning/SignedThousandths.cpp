// SPDX-License-Identifier: MIT
#include "tuning/SignedThousandths.h"

#include <cstdio>

namespace tavrel {

std::string SignedThousandths(long double value, char decimalSeparator) {
    char text[64];
    std::snprintf(text, sizeof text, "%+.3Lf", value);
    std::string signedText(text);
    // A deviation too small to show is none, whichever side it lies on.
    if (signedText == "-0.000") {
        signedText = "+0.000";
    }
    signedText[signedText.size() - 4] = decimalSeparator;
    return signedText;
}

}  // namespace tavrel
