// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <string_view>

namespace tavrel::testing {

// Whether `text` holds a control character other than the line ends that end its lines: what a
// message must not pass on from outside text, as a terminal would take it for a command.
inline bool HoldsTerminalControls(std::string_view text) {
    return std::ranges::any_of(text, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c != '\n' && (byte < 0x20 || byte == 0x7f);
    });
}

}  // namespace tavrel::testing
