// SPDX-License-Identifier: MIT
#pragma once

#include "synthesis/EncodedSynthesis.h"

namespace tavrel::cli {

// Where rendered samples go, one buffer at a time. Both calls throw RenderFailure when the samples
// cannot be stored.
class SampleSink {
public:
    virtual ~SampleSink() = default;
    virtual void Write(const EncodedSamples& samples) = 0;
    // Completes the stream, e.g. the header's lengths and the encoder's last block.
    virtual void Finish() = 0;
};

}  // namespace tavrel::cli
