// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <string_view>

namespace tavrel::cli {

// One terminal line of progress, rewritten in place at most four times a second and wiped at the
// end. Silent when the descriptor is not a terminal, so logs and pipes get no control characters.
class ProgressLine {
public:
    explicit ProgressLine(int descriptor);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // Whether Show would write now: a caller whose text costs something to make asks first.
    bool Due() const;
    // Shows `text` in place of the line, if it is due; otherwise does nothing.
    void Show(std::string_view text);

private:
    void Put(std::string_view text) const;

    int descriptor_;
    bool enabled_;
    bool shown_ = false;
    std::chrono::steady_clock::time_point nextUpdate_;
};

}  // namespace tavrel::cli
