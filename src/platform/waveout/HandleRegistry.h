// SPDX-License-Identifier: MIT
#pragma once

// The devices that are open, by handle. A handle is a serial number that is never given out
// twice, not the device's address: a stale or made-up handle fails with MMSYSERR_INVALHANDLE even
// once a closed device's memory holds another device. A call holds the device it found for as
// long as it runs, so a close on another thread meanwhile cannot free the device under it.

#include <memory>

#include "platform/waveout/waveout.h"

namespace tavrel::waveout {

struct WaveOutDevice;

// A handle that no device has had before.
HWAVEOUT NewHandle();
void RegisterHandle(HWAVEOUT handle, std::shared_ptr<WaveOutDevice> device);
// A device that a call still holds is freed when that call lets it go.
void UnregisterHandle(HWAVEOUT handle);
// The device open under `handle`, or null.
std::shared_ptr<WaveOutDevice> FindDevice(HWAVEOUT handle);

}  // namespace tavrel::waveout
