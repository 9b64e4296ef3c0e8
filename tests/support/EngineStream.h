// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "playback/ToneSettings.h"

namespace tavrel::testing {

// Every sample of one playback of `settings`, from the exact definition, computed anew here: what
// the device, the sink or a file must receive.
std::vector<std::int16_t> EngineStream(const ToneSettings& settings);
// The same for a tone of `frequency` in hertz, for a tuning whose frequency the test knows exactly.
std::vector<std::int16_t> EngineStream(long double frequency, std::int32_t seconds);
// That stream `playbacks` times over: what is heard when Play is pressed that often.
std::vector<std::int16_t> EngineStream(const ToneSettings& settings, int playbacks);

}  // namespace tavrel::testing
