// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "audio/SinkName.h"
#include "playback/Tone.h"

namespace tavrel::cli {

// Plays the tone through the default output, or on the sink named, by the same course as the
// window's Play, with a progress line while standard error is a terminal, and returns when the
// sound has ended. A failed output (a sink the server does not know among them) or an
// interruption is a RenderFailure, which tells why in the tool's one line.
void PlayHeadless(const Tone& tone, const std::optional<audio::SinkName>& sink);

}  // namespace tavrel::cli
