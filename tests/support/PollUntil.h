// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <functional>

namespace tavrel::testing {

// Asks `ready` every `interval` until it says yes, for at most `timeout`, or until `hopeful` (if
// given) says that waiting on is pointless, as when the program waited for has ended. Returns
// whether `ready` said yes.
bool PollUntil(const std::function<bool()>& ready, std::chrono::milliseconds timeout,
               std::chrono::milliseconds interval, const std::function<bool()>& hopeful = {});

}  // namespace tavrel::testing
