// SPDX-License-Identifier: MIT
#pragma once

// Which stream the devices that waveOutOpen opens play on: the sound server's, unless a test has
// put a stand-in in its place (see testing/TestBackend.h, which only tests link).

#include <functional>
#include <memory>
#include <optional>

#include "platform/waveout/NamedSink.h"
#include "platform/waveout/Stream.h"

namespace tavrel::waveout {

struct WaveOutDevice;

using StreamFactory = std::function<std::unique_ptr<Stream>(WaveOutDevice& device)>;

// The stream for a device being opened now, on `sink` or on the server's default sink. A test's
// stand-in has no sinks: it takes the device whatever sink it names.
std::unique_ptr<Stream> MakeStream(WaveOutDevice& device, const std::optional<SinkName>& sink);
// Makes `factory` give the streams of the devices opened from now on (an empty one: the sound
// server's again) and returns the one it replaces.
StreamFactory ReplaceStreamFactory(StreamFactory factory);

}  // namespace tavrel::waveout
