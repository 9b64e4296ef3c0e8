// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>

namespace tavrel::cli {

// A render or a headless play that could not be finished (a write failed, the sound output was
// lost, Ctrl-C came), with the one line that tells the user why. It is an exception and not a
// value: the run cannot go on, and it shows deep in the sinks, the output file and the render's
// loop, where no caller could do anything about it; main alone catches it, tells it, and ends
// with status 1.
class RenderFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace tavrel::cli
