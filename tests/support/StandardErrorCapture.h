// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "TemporaryDirectory.h"

namespace tavrel::testing {

// While it lives, whatever this process writes to standard error (file descriptor 2, from any
// thread) goes to a file of its own instead; the destructor points descriptor 2 back where it was.
class StandardErrorCapture {
public:
    StandardErrorCapture();
    ~StandardErrorCapture();
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    // The lines written so far, without their line ends.
    std::vector<std::string> Lines() const;

private:
    TemporaryDirectory folder_;
    int saved_ = -1;  // where descriptor 2 pointed before
};

}  // namespace tavrel::testing
