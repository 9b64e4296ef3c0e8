// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "audio/DeviceTrouble.h"

namespace tavrel::cli {

// The device's own account of a trouble, for the tool's one line: "WHY (SERVER)". Both texts come
// from outside, and are escaped here.
std::string TroubleText(const audio::DeviceTrouble& trouble);

}  // namespace tavrel::cli
