// SPDX-License-Identifier: MIT
#pragma once

#include "playback/Tone.h"

namespace tavrel::cli {

// Plays the tone through the default output by the same course as the window's Play, with a
// progress line while standard error is a terminal, and returns when the sound has ended. A
// failed output or an interruption is a RenderFailure, which tells why in the tool's one line.
void PlayHeadless(const Tone& tone);

}  // namespace tavrel::cli
