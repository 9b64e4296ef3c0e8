// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <span>

#include "synthesis/EncodedSynthesis.h"
#include "synthesis/PcmFormat.h"

namespace tavrel {

// The bytes of one sample as streams and raw files carry it: 2, 3 (24-bit, packed) or 4.
constexpr std::size_t BytesPerSample(SampleEncoding encoding) {
    switch (encoding) {
        case SampleEncoding::S24:
            return 3;
        case SampleEncoding::F32:
            return 4;
        case SampleEncoding::S16:
            break;
    }
    return 2;
}

// How many bytes `samples` take, packed as below.
std::size_t PackedSize(const EncodedSamples& samples);

// Writes `samples` into the start of `bytes` little-endian, 24-bit ones in their three low
// bytes as s24le streams carry them, and returns how many bytes that took. `bytes` must hold
// them.
std::size_t PackLittleEndian(const EncodedSamples& samples, std::span<std::byte> bytes);

}  // namespace tavrel
