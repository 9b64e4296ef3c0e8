// SPDX-License-Identifier: MIT
#pragma once

#include "synthesis/FastSynthesis.h"

namespace tavrel::testing {

// Makes the fill take `path`, which this processor must run, for as long as it lives.
class DispatchOnly {
public:
    explicit DispatchOnly(FastSynthesisPath path) : previous_(ChosenFastSynthesisPath()) {
        ChooseFastSynthesisPath(path);
    }
    ~DispatchOnly() { ChooseFastSynthesisPath(previous_); }
    DispatchOnly(const DispatchOnly&) = delete;
    DispatchOnly& operator=(const DispatchOnly&) = delete;

private:
    FastSynthesisPath previous_;
};

}  // namespace tavrel::testing
