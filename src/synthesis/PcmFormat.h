// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace tavrel {

// The PCM format of the tone: mono, 16-bit signed, SampleRate samples a second.
inline constexpr std::int32_t SampleRate = 44100;  // samples per second
inline constexpr std::int32_t Channels = 1;
inline constexpr std::int32_t BitsPerSample = 16;

inline constexpr std::int32_t SamplesPerBuffer = 11025;  // one fill: a quarter of a second
inline constexpr std::uint32_t BufferLengthBytes =       // what the device is told per buffer
    SamplesPerBuffer * Channels * BitsPerSample / 8;
inline constexpr std::int32_t BuffersPerSecond = 4;
inline constexpr long double Amplitude = 20000.0L;
// The peak of a full-scale sine, which levels in dBFS are counted from.
inline constexpr long double FullScale = 32767.0L;
// Each of two tones that sound together: their sum peaks at Amplitude at most.
inline constexpr long double TwoToneAmplitude = Amplitude / 2;
// The highest frequency that SampleRate samples a second can carry (Nyquist).
inline constexpr long double PlayableLimitHz = SampleRate / 2;

// Whether the output's sample rate can carry the frequency. That is the format's business, not
// the pitch's: kept here, beside the limit, it leaves tuning with nothing to include from
// synthesis. The front ends ask it of the frequency that tuning gave them.
constexpr bool IsPlayable(long double frequency) {
    return frequency <= PlayableLimitHz;
}

static_assert(BufferLengthBytes == 22050);
static_assert(SamplesPerBuffer * BuffersPerSecond == SampleRate);

}  // namespace tavrel
