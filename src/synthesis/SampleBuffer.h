// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "synthesis/PcmFormat.h"

namespace tavrel {

// Two halves of SamplesPerBuffer samples each; half 1 and half 2 are played in turn.
using SampleBuffer = std::array<std::int16_t, 2 * SamplesPerBuffer>;

// Half 1 or half 2 of a sample store, and with it the wave header that describes it.
enum class Half { First, Second };

// The half that buffer `buffer` of a playback (counted from 0) goes through: they alternate,
// starting with the first.
constexpr Half HalfFor(std::int32_t buffer) {
    return buffer % 2 == 0 ? Half::First : Half::Second;
}

inline std::span<std::int16_t, SamplesPerBuffer> BufferHalf(SampleBuffer& samples, Half half) {
    const std::size_t offset = half == Half::First ? 0 : SamplesPerBuffer;
    return std::span<std::int16_t, SamplesPerBuffer>(samples.data() + offset, SamplesPerBuffer);
}

}  // namespace tavrel
