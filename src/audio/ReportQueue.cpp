// SPDX-License-Identifier: MIT
#include "audio/ReportQueue.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace tavrel::audio {

namespace {

// Rounded up, so that a wait does not end just before its deadline and then ask for 0 ms.
int MillisecondsUntil(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

}  // namespace

ReportQueue::ReportQueue() : posted_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (posted_ < 0) {
        throw std::system_error(errno, std::generic_category(), "eventfd");
    }
}

ReportQueue::~ReportQueue() {
    close(posted_);
}

void ReportQueue::Post(const DeviceReport& report) {
    {
        const std::lock_guard lock(mutex_);
        if (count_ == Capacity) {
            std::fputs("tavrel: more device reports than queued buffers\n", stderr);
            std::abort();
        }
        reports_[(first_ + count_) % Capacity] = report;
        ++count_;
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(posted_, &one, sizeof(one));
}

std::optional<DeviceReport> ReportQueue::Take(std::chrono::milliseconds timeout, int alsoWakeOn) {
    // A signal cuts a wait short: what is left of it is waited for again, up to the same end.
    const bool forever = timeout.count() < 0;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (auto report = Pop()) {
            return report;
        }
        const int wait = forever ? -1 : MillisecondsUntil(deadline);
        if (wait == 0) {
            // Nothing left to wait: an event loop watching the descriptor sleeps again.
            TakePostedCount();
            return Pop();
        }
        pollfd waits[] = {{posted_, POLLIN, 0}, {alsoWakeOn, POLLIN, 0}};
        const int ready = poll(waits, 2, wait);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready < 0) {
            // poll itself failed (out of memory, or beyond the descriptor limit): another try
            // would fail at once again, and a caller that waits for ever would spin on it.
            throw std::system_error(errno, std::generic_category(), "poll");
        }
        if (ready == 0 || (waits[0].revents & POLLIN) == 0) {
            return Pop();
        }
        TakePostedCount();
    }
}

// The counter is read before the queue: a report posted from here on makes it readable again, so
// none is missed by the next wait.
void ReportQueue::TakePostedCount() {
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t read = ::read(posted_, &count, sizeof(count));
}

std::optional<DeviceReport> ReportQueue::Pop() {
    const std::lock_guard lock(mutex_);
    if (count_ == 0) {
        return std::nullopt;
    }
    const DeviceReport report = reports_[first_];
    first_ = (first_ + 1) % Capacity;
    --count_;
    return report;
}

}  // namespace tavrel::audio
