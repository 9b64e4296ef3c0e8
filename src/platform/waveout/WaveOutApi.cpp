// SPDX-License-Identifier: MIT
// The six waveform-audio calls, and the open on a named sink: argument checks, then the device.
// Which stream a device plays on is decided once, at open (StreamFactory.h).

#include <memory>
#include <optional>

#include "platform/waveout/Device.h"
#include "platform/waveout/HandleRegistry.h"
#include "platform/waveout/NamedSink.h"
#include "platform/waveout/StreamFactory.h"
#include "platform/waveout/StreamFormat.h"
#include "platform/waveout/waveout.h"

namespace {

using tavrel::waveout::FindDevice;
using tavrel::waveout::SinkName;
using tavrel::waveout::WaveOutDevice;

bool IsHeader(const WAVEHDR* header, UINT headerSize) {
    return header != nullptr && headerSize >= sizeof(WAVEHDR);
}

// Data the stream can take: whole frames, and somewhere to read them from.
bool HasPlayableData(const WAVEHDR& header, const WaveOutDevice& device) {
    return header.dwBufferLength % device.Format().BytesPerFrame() == 0 &&
           (header.lpData != nullptr || header.dwBufferLength == 0);
}

// What both ways of opening share. `asked` is the caller's verdict on what it was asked to open on
// (a device number, or a sink's name), which comes after the handle and the flags; `sink` is the
// sink named, if one was.
MMRESULT Open(LPHWAVEOUT device, MMRESULT asked, const std::optional<SinkName>& sink,
              const WAVEFORMATEX* format, DWORD_PTR callback, DWORD_PTR instance, DWORD flags) {
    if (device == nullptr) {
        return MMSYSERR_INVALPARAM;
    }
    *device = nullptr;
    if (flags != CALLBACK_NULL && flags != CALLBACK_FUNCTION) {
        return MMSYSERR_INVALFLAG;
    }
    if (asked != MMSYSERR_NOERROR) {
        return asked;
    }
    if (format == nullptr) {
        return MMSYSERR_INVALPARAM;
    }
    const std::optional<tavrel::waveout::StreamFormat> playable =
        tavrel::waveout::StreamFormat::Of(*format);
    if (!playable) {
        return WAVERR_BADFORMAT;
    }
    if (flags == CALLBACK_FUNCTION && callback == 0) {
        return MMSYSERR_INVALPARAM;
    }

    const auto procedure =
        flags == CALLBACK_FUNCTION ? reinterpret_cast<WaveOutProc>(callback) : nullptr;
    const HWAVEOUT handle = tavrel::waveout::NewHandle();
    const auto opened = std::make_shared<WaveOutDevice>(handle, *playable, procedure, instance);
    if (const MMRESULT result = opened->Open(tavrel::waveout::MakeStream(*opened, sink));
        result != MMSYSERR_NOERROR) {
        return result;
    }
    // Registered before WOM_OPEN, which the callback may answer with calls on the handle.
    tavrel::waveout::RegisterHandle(handle, opened);
    opened->ReportOpen();
    *device = handle;
    return MMSYSERR_NOERROR;
}

}  // namespace

MMRESULT waveOutOpen(LPHWAVEOUT device, UINT deviceId, const WAVEFORMATEX* format,
                     DWORD_PTR callback, DWORD_PTR instance, DWORD flags) {
    const MMRESULT asked =
        deviceId == WAVE_MAPPER || deviceId == 0 ? MMSYSERR_NOERROR : MMSYSERR_BADDEVICEID;
    return Open(device, asked, std::nullopt, format, callback, instance, flags);
}

MMRESULT tavrel::waveout::OpenOnSink(LPHWAVEOUT device, const SinkName& sink,
                                     const WAVEFORMATEX* format, DWORD_PTR callback,
                                     DWORD_PTR instance, DWORD flags) {
    const MMRESULT asked = sink.Name.empty() ? MMSYSERR_INVALPARAM : MMSYSERR_NOERROR;
    return Open(device, asked, sink, format, callback, instance, flags);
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
    if (!IsHeader(header, headerSize) || !HasPlayableData(*header, *open)) {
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
