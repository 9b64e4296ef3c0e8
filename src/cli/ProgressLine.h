// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>

namespace tavrel::cli {

// A percentage on one terminal line, rewritten in place a few times a second and wiped at the end.
// Silent when the descriptor is not a terminal, so logs and pipes get no control characters.
class ProgressLine {
public:
    explicit ProgressLine(int descriptor);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void Show(std::int64_t done, std::int64_t total);

private:
    void Put(const char* text, std::size_t length) const;

    int descriptor_;
    bool enabled_;
    bool shown_ = false;
    std::chrono::steady_clock::time_point nextUpdate_;
};

}  // namespace tavrel::cli
