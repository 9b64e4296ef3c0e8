// SPDX-License-Identifier: MIT
#pragma once

#include <hwy/targets.h>

#include <cstdint>

namespace tavrel::testing {

// Lets Highway dispatch to no other instruction sets than `targets`, for as long as it lives.
class DispatchOnly {
public:
    explicit DispatchOnly(std::int64_t targets) { hwy::SetSupportedTargetsForTest(targets); }
    ~DispatchOnly() { hwy::SetSupportedTargetsForTest(0); }
    DispatchOnly(const DispatchOnly&) = delete;
    DispatchOnly& operator=(const DispatchOnly&) = delete;
};

}  // namespace tavrel::testing
