// SPDX-License-Identifier: MIT
#pragma once

#include <variant>

#include "synthesis/SampleBuffer.h"

namespace tavrel::audio {

// The device has played this half of the sample store to its last sample.
struct BufferDone {
    Half Played;
};

// The device is gone (its server left, or its stream failed or stalled). Whatever was queued is
// reported done after this, unplayed; the device stays open only until it is stopped.
struct DeviceLost {};

// An open of the device has ended, opened or not; OutputDevice::FinishOpen tells which.
struct OpenFinished {};

// What the device's threads hand over to the main thread, in the order it happened there.
using DeviceReport = std::variant<BufferDone, DeviceLost, OpenFinished>;

}  // namespace tavrel::audio
