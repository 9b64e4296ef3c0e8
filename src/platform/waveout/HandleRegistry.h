// SPDX-License-Identifier: MIT
#pragma once

// The devices that are open, so that a call with a stale or made-up handle fails with
// MMSYSERR_INVALHANDLE instead of touching freed memory.

#include "platform/waveout/waveout.h"

namespace tavrel::waveout {

void RegisterHandle(HWAVEOUT device);
void UnregisterHandle(HWAVEOUT device);
bool IsOpenHandle(HWAVEOUT device);

}  // namespace tavrel::waveout
