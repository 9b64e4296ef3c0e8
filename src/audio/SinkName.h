// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace tavrel::audio {

// One of the sound server's sinks, by the name the server lists it under. A device given none
// plays on the server's default sink, as the window's always does.
struct SinkName {
    std::string Name;
};

}  // namespace tavrel::audio
