// SPDX-License-Identifier: MIT
#pragma once

// Mono samples as a sink puts them out and the render tool writes them raw: little-endian s16,
// s24 in three bytes, or float32, with no header. Two streams in one encoding are the same sound
// exactly when their bytes are equal, so the samples are compared by their bits:
//
//   PcmSamples written(SampleEncoding::S24, tool.Wait().Out);   // --output -
//   EXPECT_TRUE(HeardExactly(capture.StopSamples(), written));  // see CaptureAnalysis.h

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "synthesis/PcmFormat.h"

namespace tavrel::testing {

// 2, 3 or 4.
std::size_t BytesPerSample(SampleEncoding encoding);

class PcmSamples {
public:
    // The bytes of whole samples; a trailing part of one is left out.
    PcmSamples(SampleEncoding encoding, std::string_view bytes);

    SampleEncoding Encoding() const { return encoding_; }
    std::size_t Size() const { return bytes_.size() / BytesPerSample(encoding_); }
    // Whether every sample is zero: the sink heard nothing.
    bool Silent() const;

    // Each sample as a number that is equal for two samples exactly when their bits are: an s16
    // or s24 sample's integer, an f32 sample's bit pattern. Zero is silence in every encoding.
    std::vector<std::int32_t> Codes() const;
    // The samples of an s16 stream; throws std::logic_error for another encoding.
    std::vector<std::int16_t> S16() const;

private:
    SampleEncoding encoding_;
    std::vector<std::byte> bytes_;
};

}  // namespace tavrel::testing
