// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "cli/SampleSink.h"

namespace tavrel::cli {

// The samples as a stream carries them: s16le, s24le or float32le, one channel, no header. Does
// not own the descriptor.
class RawSampleSink : public SampleSink {
public:
    RawSampleSink(int descriptor, std::string name);

    void Write(const EncodedSamples& samples) override;
    void Finish() override {}

private:
    void WriteBytes(std::span<const std::byte> bytes);

    int descriptor_;
    std::string name_;  // for messages
    std::vector<std::byte> packed_;
};

}  // namespace tavrel::cli
