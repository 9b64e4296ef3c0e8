// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>

namespace tavrel::cli {

// A render that could not be finished, with the one line that tells the user why.
class RenderFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace tavrel::cli
