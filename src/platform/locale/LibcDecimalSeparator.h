// SPDX-License-Identifier: MIT
#pragma once

namespace tavrel {

// The decimal separator of the C library's numeric locale as the environment names it (LC_ALL,
// LC_NUMERIC, LANG), as command-line tools show numbers; '.' when that locale is not installed or
// its separator is not a single ASCII character. Where the locale is installed it is the
// separator that the window shows.
char LibcDecimalSeparator();

}  // namespace tavrel
