// SPDX-License-Identifier: MIT
#pragma once

#include <array>

namespace tavrel {

// The square sizes, in pixels, that MAINICON is drawn in (res/icons/tavrel-<size>.png).
inline constexpr std::array IconSizes = {16, 32, 48, 64, 128, 256};

}  // namespace tavrel
