// SPDX-License-Identifier: MIT
#pragma once

#include <variant>

#include "platform/waveout/waveout.h"

namespace tavrel::audio {

// The device has played this header to its last sample.
struct BufferDone {
    WAVEHDR* header;
};

// An open of the device has ended, opened or not; OutputDevice::FinishOpen tells which.
struct OpenFinished {};

// What the device's threads hand over to the main thread, in the order it happened there.
using DeviceReport = std::variant<BufferDone, OpenFinished>;

}  // namespace tavrel::audio
