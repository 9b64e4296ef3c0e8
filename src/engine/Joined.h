// SPDX-License-Identifier: MIT
#pragma once

#include <ranges>
#include <string>
#include <string_view>

namespace tavrel {

// The texts one after another with `separator` between them: for the lists of names that usage
// texts, messages and command lines are made of.
std::string Joined(const std::ranges::input_range auto& texts, std::string_view separator) {
    std::string joined;
    for (const std::string_view text : texts) {
        joined += (joined.empty() ? "" : std::string(separator)) + std::string(text);
    }
    return joined;
}

}  // namespace tavrel
