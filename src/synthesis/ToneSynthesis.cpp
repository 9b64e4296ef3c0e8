// SPDX-License-Identifier: MIT
#include "synthesis/ToneSynthesis.h"

namespace tavrel {

void ToneSynthesis::Restart(const Voices& voices, std::uint32_t firstSample,
                            const ToneShape& shape) {
    encoded_ = EncodedSynthesis(voices, shape, PcmSpec{}, firstSample);
}

void ToneSynthesis::FillBuffer(Half half) {
    encoded_.NextInto(BufferHalf(Samples, half));
}

}  // namespace tavrel
