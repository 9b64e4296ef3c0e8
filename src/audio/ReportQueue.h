#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>

#include "DeviceReport.h"

namespace tavrel::audio {

// Carries reports from the device's threads to a thread that waits for them, in the order in
// which they were made. A device has two headers and reports each write once, an open reports its
// end once, and a closing device returns both headers before its close returns; as long as the
// taking thread drains the queue after each playback, a few places are enough and nothing is
// allocated per report.
class ReportQueue {
public:
    // From the device's threads.
    void Post(const DeviceReport& report);
    // The oldest report, waiting for one at most `timeout`.
    std::optional<DeviceReport> Take(std::chrono::milliseconds timeout);

private:
    static constexpr std::size_t Capacity = 8;

    std::mutex mutex_;
    std::condition_variable posted_;
    std::array<DeviceReport, Capacity> reports_{};
    std::size_t first_ = 0;
    std::size_t count_ = 0;
};

}  // namespace tavrel::audio
