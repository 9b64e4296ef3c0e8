// SPDX-License-Identifier: MIT
#pragma once

// The one PCM format the device plays: 16-bit signed little-endian, mono, 44100 frames a second.
// Byte counts and times of the stream are converted here, and nowhere else.

#include <cstdint>

#include "platform/waveout/waveout.h"

namespace tavrel::waveout {

inline constexpr WORD Channels = 1;
inline constexpr DWORD FramesPerSecond = 44100;
inline constexpr WORD BitsPerSample = 16;
inline constexpr WORD BytesPerFrame = Channels * BitsPerSample / 8;
inline constexpr std::uint64_t BytesPerSecond = std::uint64_t{BytesPerFrame} * FramesPerSecond;

using Microseconds = std::uint64_t;

// Whether a format record describes exactly the format above.
bool IsStreamFormat(const WAVEFORMATEX& format);

// How long `bytes` of the stream play, rounded up to the next microsecond.
constexpr Microseconds PlayTime(std::uint64_t bytes) {
    return (bytes * 1'000'000 + BytesPerSecond - 1) / BytesPerSecond;
}

// How many bytes, whole frames only, play in `time`.
constexpr std::uint64_t BytesPlayedIn(Microseconds time) {
    return time * BytesPerSecond / 1'000'000 / BytesPerFrame * BytesPerFrame;
}

}  // namespace tavrel::waveout
