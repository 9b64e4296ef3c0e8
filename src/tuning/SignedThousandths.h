// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace tavrel {

// A deviation as the table and the window show one, cents or beats a second: signed, three
// decimals, and "+0.000" for one too small to show.
std::string SignedThousandths(long double value, char decimalSeparator);

}  // namespace tavrel
