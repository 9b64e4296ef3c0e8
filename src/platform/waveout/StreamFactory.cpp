// SPDX-License-Identifier: MIT
#include "platform/waveout/StreamFactory.h"

#include <mutex>
#include <utility>

#include "platform/waveout/PulseStream.h"

namespace tavrel::waveout {
namespace {

std::mutex factoryMutex;
StreamFactory replacement;

}  // namespace

std::unique_ptr<Stream> MakeStream(WaveOutDevice& device, const std::optional<SinkName>& sink) {
    {
        std::lock_guard lock(factoryMutex);
        if (replacement) {
            return replacement(device);
        }
    }
    return MakePulseStream(device, sink);
}

StreamFactory ReplaceStreamFactory(StreamFactory factory) {
    std::lock_guard lock(factoryMutex);
    return std::exchange(replacement, std::move(factory));
}

}  // namespace tavrel::waveout
