// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

struct pa_context;

namespace tavrel::waveout {

// What the context tried to connect to: libpulse's choice from PULSE_SERVER, the user's
// configuration and the default socket. Asked after the error, which a failed question replaces.
std::string_view ServerName(const pa_context* context);

}  // namespace tavrel::waveout
