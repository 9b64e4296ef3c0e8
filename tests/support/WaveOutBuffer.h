// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/waveout/waveout.h"

namespace tavrel::testing {

// Samples and the header that hands them to a device. The header points into the buffer's own
// samples, so a buffer is never copied or moved.
class WaveOutBuffer {
public:
    // Room for `capacity` samples, none of them handed over yet.
    explicit WaveOutBuffer(std::size_t capacity);
    WaveOutBuffer(const WaveOutBuffer&) = delete;
    WaveOutBuffer& operator=(const WaveOutBuffer&) = delete;

    // Copies `samples` to the start of the room and makes the header hand over just those.
    // Throws std::length_error when they do not fit.
    void Fill(std::span<const std::int16_t> samples);

    WAVEHDR Header{};  // what the waveOut calls take

private:
    std::vector<std::int16_t> samples_;
};

// Prepares the buffer's header on `device` and writes it: the result of the first call that
// fails, or MMSYSERR_NOERROR.
MMRESULT PrepareAndWrite(HWAVEOUT device, WaveOutBuffer& buffer);

}  // namespace tavrel::testing
