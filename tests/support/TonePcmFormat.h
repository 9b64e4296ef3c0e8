// SPDX-License-Identifier: MIT
#pragma once

#include "platform/waveout/waveout.h"
#include "synthesis/PcmFormat.h"

namespace tavrel::testing {

// The tone's PCM format as waveOutOpen takes it, made from the engine's constants.
inline WAVEFORMATEX TonePcmFormat() {
    constexpr WORD blockAlign = Channels * BitsPerSample / 8;
    return {WAVE_FORMAT_PCM, Channels,      SampleRate, SampleRate * blockAlign,
            blockAlign,      BitsPerSample, 0};
}

}  // namespace tavrel::testing
