// SPDX-License-Identifier: MIT
// The six waveform-audio calls: argument checks, then the device. Which stream a device plays on is
// decided once, at open (StreamFactory.h).

#include <memory>

#include "platform/waveout/Device.h"
#include "platform/waveout/HandleRegistry.h"
#include "platform/waveout/StreamFactory.h"
#include "platform/waveout/StreamFormat.h"
#include "platform/waveout/waveout.h"

namespace {

using tavrel::waveout::FindDevice;
using tavrel::waveout::WaveOutDevice;

bool IsHeader(const WAVEHDR* header, UINT headerSize) {
    return header != nullptr && headerSize >= sizeof(WAVEHDR);
}

// Data the stream can take: whole frames, and somewhere to read them from.
bool HasPlayableData(const WAVEHDR& header) {
    return header.dwBufferLength % tavrel::waveout::BytesPerFrame == 0 &&
           (header.lpData != nullptr || header.dwBufferLength == 0);
}

}  // namespace

MMRESULT waveOutOpen(LPHWAVEOUT device, UINT deviceId, const WAVEFORMATEX* format,
                     DWORD_PTR callback, DWORD_PTR instance, DWORD flags) {
    if (device == nullptr) {
        return MMSYSERR_INVALPARAM;
    }
    *device = nullptr;
    if (flags != CALLBACK_NULL && flags != CALLBACK_FUNCTION) {
        return MMSYSERR_INVALFLAG;
    }
    if (deviceId != WAVE_MAPPER && deviceId != 0) {
        return MMSYSERR_BADDEVICEID;
    }
    if (format == nullptr) {
        return MMSYSERR_INVALPARAM;
    }
    if (!tavrel::waveout::IsStreamFormat(*format)) {
        return WAVERR_BADFORMAT;
    }
    if (flags == CALLBACK_FUNCTION && callback == 0) {
        return MMSYSERR_INVALPARAM;
    }

    const auto procedure =
        flags == CALLBACK_FUNCTION ? reinterpret_cast<WaveOutProc>(callback) : nullptr;
    const HWAVEOUT handle = tavrel::waveout::NewHandle();
    const auto opened = std::make_shared<WaveOutDevice>(handle, procedure, instance);
    if (const MMRESULT result = opened->Open(tavrel::waveout::MakeStream(*opened));
        result != MMSYSERR_NOERROR) {
        return result;
    }
    // Registered before WOM_OPEN, which the callback may answer with calls on the handle.
    tavrel::waveout::RegisterHandle(handle, opened);
    opened->ReportOpen();
    *device = handle;
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutPrepareHeader(HWAVEOUT device, LPWAVEHDR header, UINT headerSize) {
    const std::shared_ptr<WaveOutDevice> open = FindDevice(device);
    if (open == nullptr) {
        return MMSYSERR_INVALHANDLE;
    }
    if (!IsHeader(header, headerSize)) {
        return MMSYSERR_INVALPARAM;
    }
    return open->Prepare(*header);
}

MMRESULT waveOutUnprepareHeader(HWAVEOUT device, LPWAVEHDR header, UINT headerSize) {
    const std::shared_ptr<WaveOutDevice> open = FindDevice(device);
    if (open == nullptr) {
        return MMSYSERR_INVALHANDLE;
    }
    if (!IsHeader(header, headerSize)) {
        return MMSYSERR_INVALPARAM;
    }
    return open->Unprepare(*header);
}

MMRESULT waveOutWrite(HWAVEOUT device, LPWAVEHDR header, UINT headerSize) {
    const std::shared_ptr<WaveOutDevice> open = FindDevice(device);
    if (open == nullptr) {
        return MMSYSERR_INVALHANDLE;
    }
    if (!IsHeader(header, headerSize) || !HasPlayableData(*header)) {
        return MMSYSERR_INVALPARAM;
    }
    return open->Write(*header);
}

MMRESULT waveOutReset(HWAVEOUT device) {
    const std::shared_ptr<WaveOutDevice> open = FindDevice(device);
    if (open == nullptr) {
        return MMSYSERR_INVALHANDLE;
    }
    return open->Reset();
}

// The device is freed here, or by a call on another thread that still holds it, when that returns.
MMRESULT waveOutClose(HWAVEOUT device) {
    const std::shared_ptr<WaveOutDevice> open = FindDevice(device);
    if (open == nullptr) {
        return MMSYSERR_INVALHANDLE;
    }
    if (const MMRESULT result = open->Close(); result != MMSYSERR_NOERROR) {
        return result;
    }
    tavrel::waveout::UnregisterHandle(device);
    return MMSYSERR_NOERROR;
}
