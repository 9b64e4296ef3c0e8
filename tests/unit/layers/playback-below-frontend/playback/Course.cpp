// SPDX-License-Identifier: MIT
// A playback that takes its bounds from the front ends above it.
#include "frontend/InputRanges.h"
