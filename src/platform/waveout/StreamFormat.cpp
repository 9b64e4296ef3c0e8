// SPDX-License-Identifier: MIT
#include "platform/waveout/StreamFormat.h"

namespace tavrel::waveout {

bool IsStreamFormat(const WAVEFORMATEX& format) {
    return format.wFormatTag == WAVE_FORMAT_PCM && format.nChannels == Channels &&
           format.nSamplesPerSec == FramesPerSecond && format.wBitsPerSample == BitsPerSample &&
           format.nBlockAlign == BytesPerFrame;
}

}  // namespace tavrel::waveout
