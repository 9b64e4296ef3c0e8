// SPDX-License-Identifier: MIT
#include "audio/OutputDevice.h"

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

OutputDevice::OutputDevice(SampleBuffer& samples, ReportQueue& reports)
    : samples_(samples), reports_(reports) {}

OutputDevice::~OutputDevice() {
    StopDevice();
}

void OutputDevice::SetUp() {
    if (IsOpen() || IsOpening()) {
        return;
    }
    waveFormat_ = PcmFormat();
    Header(Half::First) = HeaderOver(BufferHalf(samples_, Half::First));
    Header(Half::Second) = HeaderOver(BufferHalf(samples_, Half::Second));
    opener_ = std::jthread([this] {
        // The instance value carries this object to the callback, so that no global is needed. A
        // failed open leaves the handle null.
        waveOutOpen(&openedHandle_, WAVE_MAPPER, &waveFormat_,
                    reinterpret_cast<DWORD_PTR>(&WaveOutCallback),
                    reinterpret_cast<DWORD_PTR>(this), CALLBACK_FUNCTION);
        reports_.Post(OpenFinished{});
    });
}

bool OutputDevice::FinishOpen() {
    if (IsOpening()) {
        opener_.join();
        waveHandle_ = std::exchange(openedHandle_, nullptr);
    }
    return IsOpen();
}

void OutputDevice::StopDevice() {
    FinishOpen();
    if (!IsOpen()) {
        return;
    }
    stopping_ = true;
    waveOutReset(waveHandle_);
    waveOutUnprepareHeader(waveHandle_, &Header(Half::First), WaveHeaderSize);
    waveOutUnprepareHeader(waveHandle_, &Header(Half::Second), WaveHeaderSize);
    waveOutClose(waveHandle_);
    waveHandle_ = nullptr;
    stopping_ = false;
}

bool OutputDevice::QueueHeader(Half half) {
    WAVEHDR& header = Header(half);
    return waveOutPrepareHeader(waveHandle_, &header, WaveHeaderSize) == MMSYSERR_NOERROR &&
           waveOutWrite(waveHandle_, &header, WaveHeaderSize) == MMSYSERR_NOERROR;
}

bool OutputDevice::ReleaseHeader(Half half) {
    return waveOutUnprepareHeader(waveHandle_, &Header(half), WaveHeaderSize) == MMSYSERR_NOERROR;
}

WAVEHDR& OutputDevice::Header(Half half) {
    return waveHeaders_[half == Half::First ? 0 : 1];
}

std::optional<Half> OutputDevice::HalfOf(const WAVEHDR* header) const {
    if (header == &waveHeaders_[0]) {
        return Half::First;
    }
    if (header == &waveHeaders_[1]) {
        return Half::Second;
    }
    return std::nullopt;
}

void OutputDevice::WaveOutCallback(HWAVEOUT, UINT message, DWORD_PTR instance, DWORD_PTR param1,
                                   DWORD_PTR) {
    auto& device = *reinterpret_cast<OutputDevice*>(instance);
    if (message == WOM_DONE) {
        // A header that is neither of the two was never written by this program: nothing of ours
        // has been played.
        if (const std::optional<Half> half = device.HalfOf(reinterpret_cast<WAVEHDR*>(param1))) {
            device.reports_.Post(BufferDone{*half});
        }
    } else if (message == WOM_CLOSE && !device.stopping_) {
        device.reports_.Post(DeviceLost{});
    }
}

}  // namespace tavrel::audio
