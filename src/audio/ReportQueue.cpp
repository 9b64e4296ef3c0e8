// SPDX-License-Identifier: MIT
#include "audio/ReportQueue.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace tavrel::audio {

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
    for (;;) {
        if (auto report = Pop()) {
            return report;
        }
        pollfd waits[] = {{posted_, POLLIN, 0}, {alsoWakeOn, POLLIN, 0}};
        const int ready =
            poll(waits, 2, timeout.count() < 0 ? -1 : static_cast<int>(timeout.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0 || (waits[0].revents & POLLIN) == 0) {
            return Pop();
        }
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t read = ::read(posted_, &count, sizeof(count));
        // The counter is read before the queue: a report posted from here on makes it readable
        // again, so none is missed by the next wait.
    }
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
