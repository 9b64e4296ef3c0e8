// SPDX-License-Identifier: MIT
#include "platform/waveout/testing/TestBackend.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "platform/waveout/Device.h"
#include "platform/waveout/StreamFactory.h"
#include "platform/waveout/testing/TestStream.h"

namespace waveout::testing {

ScopedTestBackend::ScopedTestBackend()
    : state_(std::make_shared<TestBackendState>()),
      previous_(ReplaceStreamFactory([state = state_](WaveOutDevice& device) {
          return std::make_unique<TestStream>(device, state);
      })) {}

ScopedTestBackend::~ScopedTestBackend() {
    ReplaceStreamFactory(std::move(previous_));
}

void ScopedTestBackend::RefuseOpen(bool refuse) {
    std::lock_guard lock(state_->mutex);
    state_->refuseOpen = refuse;
}

void ScopedTestBackend::RefuseWrites(bool refuse) {
    std::lock_guard lock(state_->mutex);
    state_->refuseWrites = refuse;
}

bool ScopedTestBackend::IsOpen() const {
    std::lock_guard lock(state_->mutex);
    return !state_->streams.empty();
}

std::size_t ScopedTestBackend::QueuedCount() const {
    std::lock_guard lock(state_->mutex);
    std::size_t count = 0;
    for (const TestStream* stream : state_->streams) {
        count += stream->Device().Queue().Size();
    }
    return count;
}

bool ScopedTestBackend::PlayNext() {
    std::unique_lock<std::mutex> guard(state_->mutex);
    const auto queued = std::ranges::find_if(state_->streams, [](const TestStream* stream) {
        return !stream->Device().Queue().Empty();
    });
    if (queued == state_->streams.end()) {
        return false;
    }

    WaveOutDevice& device = (*queued)->Device();
    const WAVEHDR& header = *device.Queue().Front().header;
    const auto* samples = reinterpret_cast<const std::int16_t*>(header.lpData);
    state_->played.insert(state_->played.end(), samples,
                          samples + header.dwBufferLength / sizeof(std::int16_t));
    device.ReturnFront();

    // The backend's mutex is the device lock: hand it over to a lock on the stream.
    Lock lock(**queued, std::adopt_lock);
    guard.release();
    device.DeliverReports(lock);
    return true;
}

void ScopedTestBackend::Fail() {
    {
        std::lock_guard lock(state_->mutex);
        for (TestStream* stream : state_->streams) {
            stream->Device().Lose();
        }
    }
    // The list is read afresh for each device: a callback may close one while reports are
    // delivered.
    for (std::size_t index = 0;; ++index) {
        std::unique_lock<std::mutex> guard(state_->mutex);
        if (index >= state_->streams.size()) {
            return;
        }
        TestStream& stream = *state_->streams[index];
        Lock lock(stream, std::adopt_lock);
        guard.release();
        stream.Device().DeliverReports(lock);
    }
}

const std::vector<std::int16_t>& ScopedTestBackend::Played() const {
    return state_->played;
}

std::size_t ScopedTestBackend::WriteCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->writeCount;
}

std::size_t ScopedTestBackend::OpenCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->openCount;
}

}  // namespace waveout::testing
