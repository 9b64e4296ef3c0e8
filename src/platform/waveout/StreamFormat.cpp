#include "StreamFormat.h"

namespace waveout {

bool IsStreamFormat(const WAVEFORMATEX& format) {
    return format.wFormatTag == WAVE_FORMAT_PCM && format.nChannels == kChannels &&
           format.nSamplesPerSec == kFramesPerSecond && format.wBitsPerSample == kBitsPerSample &&
           format.nBlockAlign == kBytesPerFrame;
}

}  // namespace waveout
