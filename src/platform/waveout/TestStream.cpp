#include "TestStream.h"

#include <algorithm>
#include <utility>

#include "Device.h"

namespace waveout {
namespace testing {
namespace {

std::mutex activeMutex;
std::shared_ptr<TestBackendState> active;

}  // namespace

std::shared_ptr<TestBackendState> ActiveTestBackend() {
    std::lock_guard lock(activeMutex);
    return active;
}

std::shared_ptr<TestBackendState> ActivateTestBackend(std::shared_ptr<TestBackendState> state) {
    std::lock_guard lock(activeMutex);
    return std::exchange(active, std::move(state));
}

}  // namespace testing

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

std::unique_ptr<Stream> MakeTestStream(WaveOutDevice& device) {
    auto backend = testing::ActiveTestBackend();
    if (!backend) {
        return nullptr;
    }
    return std::make_unique<TestStream>(device, std::move(backend));
}

}  // namespace waveout
