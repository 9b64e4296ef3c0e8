// SPDX-License-Identifier: MIT
#include "platform/waveout/testing/TestStream.h"

#include <algorithm>
#include <utility>

#include "platform/waveout/Device.h"

namespace waveout {
TestStream::TestStream(WaveOutDevice& device, std::shared_ptr<testing::TestBackendState> backend)
    : device_(device), backend_(std::move(backend)) {}

TestStream::~TestStream() {
    std::lock_guard lock(backend_->mutex);
    if (registered_) {
        std::erase(backend_->streams, this);
    }
}

MMRESULT TestStream::Open() {
    std::lock_guard lock(backend_->mutex);
    ++backend_->openCount;
    if (backend_->refuseOpen) {
        return MMSYSERR_NODRIVER;
    }
    backend_->streams.push_back(this);
    registered_ = true;
    return MMSYSERR_NOERROR;
}

MMRESULT TestStream::CheckWrite() const {
    return backend_->refuseWrites ? MMSYSERR_ERROR : MMSYSERR_NOERROR;
}

void TestStream::Written() {
    ++backend_->writeCount;
}

void TestStream::Deliver(Lock& lock) {
    device_.DeliverReports(lock);
}

}  // namespace waveout
