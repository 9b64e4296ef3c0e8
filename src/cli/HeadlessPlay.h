// SPDX-License-Identifier: MIT
#pragma once

#include "playback/ToneSettings.h"
#include "tuning/Tuning.h"

namespace tavrel::cli {

// Plays the settings in `tuning` through the default output by the same course as the window's
// Play, and returns when the sound has ended, the output failed (a RenderFailure), or the user
// interrupted.
void PlayHeadless(const ToneSettings& settings, const Tuning& tuning);

}  // namespace tavrel::cli
