// SPDX-License-Identifier: MIT
#include "cli/RawSampleSink.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "cli/RenderFailure.h"
#include "synthesis/PackedSamples.h"

namespace tavrel::cli {

RawSampleSink::RawSampleSink(int descriptor, std::string name)
    : descriptor_(descriptor), name_(std::move(name)) {}

void RawSampleSink::Write(const EncodedSamples& samples) {
    packed_.resize(PackedSize(samples));
    PackLittleEndian(samples, packed_);
    WriteBytes(packed_);
}

void RawSampleSink::WriteBytes(std::span<const std::byte> bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(descriptor_, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            throw RenderFailure("cannot write " + name_ + ": " + std::strerror(errno));
        }
        written += static_cast<std::size_t>(count);
    }
}

}  // namespace tavrel::cli
