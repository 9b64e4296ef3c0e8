// SPDX-License-Identifier: MIT
// A playback that speaks to the waveform-audio interface itself, past the audio layer.
#pragma once

#include "platform/waveout/waveout.h"
