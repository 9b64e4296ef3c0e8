// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace tavrel::audio {

// What the output device ran into, in its server's own words. Both texts come from outside (the
// server, the environment): whoever shows them escapes them.
struct DeviceTrouble {
    std::string Why;     // the server's error, or what the wait for it ran into
    std::string Server;  // where the device looked for its server
};

}  // namespace tavrel::audio
