// SPDX-License-Identifier: MIT
#include "cli/RawSampleSink.h"

#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <utility>

#include "cli/RenderFailure.h"

namespace tavrel::cli {

// The samples are written as they lie in memory, which is the device's byte order only here.
static_assert(std::endian::native == std::endian::little);

RawSampleSink::RawSampleSink(int descriptor, std::string name)
    : descriptor_(descriptor), name_(std::move(name)) {}

void RawSampleSink::Write(std::span<const std::int16_t> samples) {
    const auto bytes = std::as_bytes(samples);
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
