// SPDX-License-Identifier: MIT
#pragma once

// The test backend's side of a device: while a ScopedTestBackend lives, devices open on it, and the
// test plays their queued headers one by one. Everything runs on the test's thread: reports are
// delivered synchronously, inside the call that made them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/waveout/Stream.h"

struct WaveOutDevice;

namespace waveout {

class TestStream;

namespace testing {

// What a ScopedTestBackend and the devices opened on it share. The devices keep it alive, so a
// device left open past the end of its backend still closes cleanly.
struct TestBackendState {
    std::mutex mutex;  // the device lock of every device on this backend
    bool refuseOpen = false;
    bool refuseWrites = false;
    std::vector<TestStream*> streams;  // of the open devices, oldest first
    std::vector<std::int16_t> played;
    std::size_t writeCount = 0;
    std::size_t openCount = 0;
};

}  // namespace testing

class TestStream final : public Stream {
public:
    TestStream(WaveOutDevice& device, std::shared_ptr<testing::TestBackendState> backend);
    ~TestStream() override;

    void lock() override { backend_->mutex.lock(); }
    void unlock() override { backend_->mutex.unlock(); }
    MMRESULT Open() override;
    MMRESULT CheckWrite() const override;
    void Written() override;
    void Flush() override {}
    // Delivers right here, before returning (unless called from inside the callback: then the
    // delivery further up the stack takes the reports once the callback returns).
    void Deliver(Lock& lock) override;

    WaveOutDevice& Device() const { return device_; }

private:
    WaveOutDevice& device_;
    const std::shared_ptr<testing::TestBackendState> backend_;
    bool registered_ = false;
};

}  // namespace waveout
