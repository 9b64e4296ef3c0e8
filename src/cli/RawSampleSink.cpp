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

void RawSampleSink::Write(const EncodedSamples& samples) {
    // 24-bit samples are packed into their three low bytes, as s24le streams carry them.
    if (const auto* wide = std::get_if<std::span<const std::int32_t>>(&samples)) {
        packed_.resize(wide->size() * 3);
        for (std::size_t i = 0; i < wide->size(); ++i) {
            const auto value = static_cast<std::uint32_t>((*wide)[i]);
            for (std::size_t byte = 0; byte < 3; ++byte) {
                packed_[3 * i + byte] = static_cast<std::byte>(value >> (8 * byte));
            }
        }
        WriteBytes(packed_);
    } else {
        std::visit([this](auto span) { WriteBytes(std::as_bytes(span)); }, samples);
    }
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
