#pragma once

#include <cstdint>

namespace tavrel {

inline constexpr std::int32_t SampleRate = 44100;          // samples per second
inline constexpr std::int32_t SamplesPerBuffer = 11025;    // one fill: a quarter of a second
inline constexpr std::uint32_t BufferLengthBytes = 22050;  // what the device is told per buffer
inline constexpr std::int32_t BuffersPerSecond = 4;
inline constexpr long double Amplitude = 20000.0L;
inline constexpr long double PlayableLimitHz = 22050.0L;  // half the sample rate

// The input ranges of the window, which the render tool shares.
inline constexpr std::int16_t MinRefPitch = 410;
inline constexpr std::int16_t MaxRefPitch = 450;
inline constexpr std::int16_t PresetRefPitch = 442;
inline constexpr std::int32_t MinOctave = 0;
inline constexpr std::int32_t MaxOctave = 10;
inline constexpr std::int32_t PresetOctave = 4;
inline constexpr std::int32_t MinSeconds = 1;
inline constexpr std::int32_t MaxSeconds = 3600;
inline constexpr std::int32_t PresetSeconds = 10;

static_assert(BufferLengthBytes == 2 * SamplesPerBuffer);
static_assert(SamplesPerBuffer * BuffersPerSecond == SampleRate);

}  // namespace tavrel
