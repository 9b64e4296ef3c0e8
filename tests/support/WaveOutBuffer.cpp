// SPDX-License-Identifier: MIT
#include "WaveOutBuffer.h"

#include <algorithm>
#include <stdexcept>

namespace tavrel::testing {

WaveOutBuffer::WaveOutBuffer(std::size_t capacity) : samples_(capacity) {
    Header.dwLoops = 1;
    Fill({});
}

void WaveOutBuffer::Fill(std::span<const std::int16_t> samples) {
    if (samples.size() > samples_.size()) {
        throw std::length_error("more samples than the buffer holds");
    }
    std::ranges::copy(samples, samples_.begin());
    Header.lpData = reinterpret_cast<LPSTR>(samples_.data());
    Header.dwBufferLength = static_cast<DWORD>(samples.size() * sizeof(std::int16_t));
}

MMRESULT PrepareAndWrite(HWAVEOUT device, WaveOutBuffer& buffer) {
    if (const MMRESULT result = waveOutPrepareHeader(device, &buffer.Header, sizeof(WAVEHDR))) {
        return result;
    }
    return waveOutWrite(device, &buffer.Header, sizeof(WAVEHDR));
}

}  // namespace tavrel::testing
