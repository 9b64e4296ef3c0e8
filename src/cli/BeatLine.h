// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace tavrel::cli {

// How two tones sounding together beat, as the tool tells it:
// "beats: -2.521 per second (fifth, narrow)".
std::string BeatLine(long double first, long double second, char decimalSeparator);

}  // namespace tavrel::cli
