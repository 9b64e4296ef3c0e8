// SPDX-License-Identifier: MIT
// A pitch that asks the sample format whether it can be played, across its own floor.
#pragma once

#include "synthesis/PcmFormat.h"
