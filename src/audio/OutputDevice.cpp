// SPDX-License-Identifier: MIT
#include "audio/OutputDevice.h"

#include <cassert>
#include <utility>

namespace tavrel::audio {

namespace {

// The size every header operation passes: the record as this platform lays it out.
constexpr UINT WaveHeaderSize = sizeof(WAVEHDR);

WAVEFORMATEX PcmFormat() {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = static_cast<WORD>(Channels);
    format.nSamplesPerSec = static_cast<DWORD>(SampleRate);
    format.wBitsPerSample = static_cast<WORD>(BitsPerSample);
    format.nBlockAlign = static_cast<WORD>(format.nChannels * format.wBitsPerSample / 8);
    format.nAvgBytesPerSec = format.nBlockAlign * format.nSamplesPerSec;
    format.cbSize = 0;
    return format;
}

WAVEHDR HeaderOver(std::span<std::int16_t, SamplesPerBuffer> half) {
    WAVEHDR header{};
    header.lpData = reinterpret_cast<LPSTR>(half.data());
    header.dwBufferLength = BufferLengthBytes;
    header.dwLoops = 1;
    return header;
}

}  // namespace

OutputDevice::OutputDevice(SampleBuffer& samples, HandOver handOver)
    : samples_(samples), handOver_(std::move(handOver)) {}

OutputDevice::~OutputDevice() {
    StopDevice();
}

void OutputDevice::SetUp() {
    if (IsOpen() || IsOpening()) {
        return;
    }
    WaveFormat = PcmFormat();
    WaveHeaders[0] = HeaderOver(BufferHalf(samples_, 1));
    WaveHeaders[1] = HeaderOver(BufferHalf(samples_, 2));
    opener_ = std::jthread([this] {
        // The instance value carries this object to the callback, so that no global is needed. A
        // failed open leaves the handle null.
        waveOutOpen(&openedHandle_, WAVE_MAPPER, &WaveFormat,
                    reinterpret_cast<DWORD_PTR>(&WaveOutCallback),
                    reinterpret_cast<DWORD_PTR>(this), CALLBACK_FUNCTION);
        handOver_(OpenFinished{});
    });
}

bool OutputDevice::FinishOpen() {
    if (IsOpening()) {
        opener_.join();
        WaveHandle = std::exchange(openedHandle_, nullptr);
    }
    return IsOpen();
}

void OutputDevice::StopDevice() {
    FinishOpen();
    if (!IsOpen()) {
        return;
    }
    waveOutReset(WaveHandle);
    waveOutUnprepareHeader(WaveHandle, &Header(1), WaveHeaderSize);
    waveOutUnprepareHeader(WaveHandle, &Header(2), WaveHeaderSize);
    waveOutClose(WaveHandle);
    WaveHandle = nullptr;
}

MMRESULT OutputDevice::QueueHeader(int number) {
    WAVEHDR& header = Header(number);
    if (const MMRESULT result = waveOutPrepareHeader(WaveHandle, &header, WaveHeaderSize);
        result != MMSYSERR_NOERROR) {
        return result;
    }
    return waveOutWrite(WaveHandle, &header, WaveHeaderSize);
}

MMRESULT OutputDevice::ReleaseHeader(int number) {
    return waveOutUnprepareHeader(WaveHandle, &Header(number), WaveHeaderSize);
}

WAVEHDR& OutputDevice::Header(int number) {
    assert(number == 1 || number == 2);
    return WaveHeaders[static_cast<std::size_t>(number - 1)];
}

int OutputDevice::HeaderNumber(const WAVEHDR* header) const {
    if (header == &WaveHeaders[0]) {
        return 1;
    }
    return header == &WaveHeaders[1] ? 2 : 0;
}

void OutputDevice::WaveOutCallback(HWAVEOUT, UINT message, DWORD_PTR instance, DWORD_PTR param1,
                                   DWORD_PTR) {
    if (message == WOM_DONE) {
        reinterpret_cast<OutputDevice*>(instance)->handOver_(
            BufferDone{reinterpret_cast<WAVEHDR*>(param1)});
    }
}

}  // namespace tavrel::audio
