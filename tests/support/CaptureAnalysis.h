// SPDX-License-Identifier: MIT
#pragma once

// Helpers for comparing a monitor capture with what was written.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "PcmSamples.h"

namespace tavrel::testing {

// A test signal in which no sample is zero and every sample differs from the one before, so that
// a lost, repeated or zeroed sample shows in a comparison: a ramp of 1 … 32767, starting at
// position `first` of the endless ramp (so that consecutive buffers continue it).
std::vector<std::int16_t> TestSignal(std::size_t samples, std::size_t first = 0);

// What lies between the first and the last nonzero sample: the null sink's monitor records silence
// before and after a stream. Empty if everything is silent.
std::span<const std::int16_t> TrimSilence(std::span<const std::int16_t> samples);

// The sounds in a capture of several playbacks: the stretches between silences of at least
// `minSilence` samples, each from its first to its last nonzero sample.
std::vector<std::span<const std::int16_t>> SoundsBetweenSilences(
    std::span<const std::int16_t> captured, std::size_t minSilence);

// Whether every one of `playbacks` sounds in a capture is `expected`, sample for sample; names
// each that is not, with where it first differs.
::testing::AssertionResult EverySoundIs(std::span<const std::int16_t> captured,
                                        std::span<const std::int16_t> expected,
                                        std::size_t playbacks);

// Where `part` first occurs inside `whole`, if it does.
std::optional<std::size_t> Find(std::span<const std::int16_t> whole,
                                std::span<const std::int16_t> part);

// Whether a capture holds exactly `expected` with nothing but silence around it. The stream may
// end on a zero sample, so it is looked for inside the capture.
::testing::AssertionResult HeardExactly(std::span<const std::int16_t> captured,
                                        std::span<const std::int16_t> expected);
// The same in any encoding, sample by sample in their bits; the two must share the encoding.
::testing::AssertionResult HeardExactly(const PcmSamples& captured, const PcmSamples& expected);

// Whether a capture holds the sound of `expected`, every nonzero sample in order, with nothing
// but silence in between: held up, but nothing lost or repeated. A server that was frozen catches
// its sink's clock up in silence when it goes on, even where the stream's data was there.
::testing::AssertionResult HeardHeldUpButWhole(std::span<const std::int16_t> captured,
                                               std::span<const std::int16_t> expected);

}  // namespace tavrel::testing
