// SPDX-License-Identifier: MIT
#pragma once

// The tone's PCM format as the sound server's tools are told it, so that the null sink and the
// recorders run at the tone's own format and nothing is resampled or mixed down.

#include <string>
#include <string_view>
#include <vector>

namespace tavrel::testing {

// "format=s16le", "rate=44100", "channels=1", each after `prefix` ("--" for parec's options).
std::vector<std::string> ToneFormatOptions(std::string_view prefix = "");

}  // namespace tavrel::testing
