// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "cli/SampleSink.h"

namespace tavrel::cli {

// The samples as the device receives them: s16le, one channel, no header. Does not own the
// descriptor.
class RawSampleSink : public SampleSink {
public:
    RawSampleSink(int descriptor, std::string name);

    void Write(std::span<const std::int16_t> samples) override;
    void Finish() override {}

private:
    int descriptor_;
    std::string name_;  // for messages
};

}  // namespace tavrel::cli
