// SPDX-License-Identifier: MIT
#include "PollUntil.h"

#include <thread>

namespace tavrel::testing {

bool PollUntil(const std::function<bool()>& ready, std::chrono::milliseconds timeout,
               std::chrono::milliseconds interval, const std::function<bool()>& hopeful) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!ready()) {
        if ((hopeful && !hopeful()) || std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(interval);
    }
    return true;
}

}  // namespace tavrel::testing
