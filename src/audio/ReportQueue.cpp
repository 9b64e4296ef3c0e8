#include "ReportQueue.h"

#include <cassert>

namespace tavrel::audio {

void ReportQueue::Post(const DeviceReport& report) {
    {
        const std::lock_guard lock(mutex_);
        assert(count_ < Capacity);
        reports_[(first_ + count_) % Capacity] = report;
        ++count_;
    }
    posted_.notify_one();
}

std::optional<DeviceReport> ReportQueue::Take(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    if (!posted_.wait_for(lock, timeout, [this] { return count_ > 0; })) {
        return std::nullopt;
    }
    const DeviceReport report = reports_[first_];
    first_ = (first_ + 1) % Capacity;
    --count_;
    return report;
}

}  // namespace tavrel::audio
