// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "frontend/InputRanges.h"
#include "frontend/TuningChoice.h"
#include "tuning/Tuning.h"

namespace tavrel {

// What the window starts in: the preset reference pitch and equal temperament on C, unless its
// command line chose otherwise.
struct WindowStart {
    TuningChoice Choice;  // as the options gave it; empty for the usual start
    Tuning Tuned;         // what Choice names
    std::int16_t RefPitch = PresetRefPitch;
};

}  // namespace tavrel
