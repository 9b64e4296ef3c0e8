// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "synthesis/SampleBuffer.h"

namespace tavrel {

// The 16-bit samples that a half of a 16-bit store holds now.
inline std::vector<std::int16_t> StoredSamples(const SampleBuffer& samples, Half half) {
    const auto bytes = samples.Stored(half);
    std::vector<std::int16_t> values(bytes.size() / sizeof(std::int16_t));
    std::memcpy(values.data(), bytes.data(), values.size() * sizeof(std::int16_t));
    return values;
}

// The samples that a half holds now in any encoding, read back from the little-endian bytes the
// device takes: 24-bit ones from three bytes, with their sign.
inline std::vector<long double> StoredValues(const SampleBuffer& samples, Half half) {
    const auto bytes = samples.Stored(half);
    std::vector<long double> values;
    switch (samples.Spec().Encoding) {
        case SampleEncoding::S16:
            for (const std::int16_t value : StoredSamples(samples, half)) {
                values.push_back(value);
            }
            break;
        case SampleEncoding::S24:
            for (std::size_t i = 0; i + 3 <= bytes.size(); i += 3) {
                const auto unsigned24 = std::to_integer<std::uint32_t>(bytes[i]) |
                                        std::to_integer<std::uint32_t>(bytes[i + 1]) << 8 |
                                        std::to_integer<std::uint32_t>(bytes[i + 2]) << 16;
                values.push_back(static_cast<std::int32_t>(unsigned24 << 8) >> 8);
            }
            break;
        case SampleEncoding::F32:
            for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
                float value;
                std::memcpy(&value, bytes.data() + i, sizeof value);
                values.push_back(value);
            }
            break;
    }
    return values;
}

}  // namespace tavrel
