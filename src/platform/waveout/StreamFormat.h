#pragma once

// The one PCM format the device plays: 16-bit signed little-endian, mono, 44100 frames a second.
// Byte counts and times of the stream are converted here, and nowhere else.

#include <cstdint>

#include "waveout.h"

namespace waveout {

inline constexpr WORD kChannels = 1;
inline constexpr DWORD kFramesPerSecond = 44100;
inline constexpr WORD kBitsPerSample = 16;
inline constexpr WORD kBytesPerFrame = kChannels * kBitsPerSample / 8;
inline constexpr std::uint64_t kBytesPerSecond = std::uint64_t{kBytesPerFrame} * kFramesPerSecond;

using Microseconds = std::uint64_t;

// Whether a format record describes exactly the format above.
bool IsStreamFormat(const WAVEFORMATEX& format);

// How long `bytes` of the stream play, rounded up to the next microsecond.
constexpr Microseconds PlayTime(std::uint64_t bytes) {
    return (bytes * 1'000'000 + kBytesPerSecond - 1) / kBytesPerSecond;
}

// How many bytes, whole frames only, play in `time`.
constexpr std::uint64_t BytesPlayedIn(Microseconds time) {
    return time * kBytesPerSecond / 1'000'000 / kBytesPerFrame * kBytesPerFrame;
}

}  // namespace waveout
