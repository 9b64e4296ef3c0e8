// SPDX-License-Identifier: MIT
#include "platform/waveout/ServerName.h"

#include <pulse/pulseaudio.h>

#include <cstdlib>

namespace tavrel::waveout {

std::string_view ServerName(const pa_context* context) {
    if (const char* server = context != nullptr ? pa_context_get_server(context) : nullptr) {
        return server;
    }
    if (const char* server = std::getenv("PULSE_SERVER")) {
        return server;
    }
    return "default server";
}

}  // namespace tavrel::waveout
