// SPDX-License-Identifier: MIT
#pragma once

#include <ranges>
#include <string>
#include <string_view>
#include <utility>

namespace tavrel {

// The texts one after another with `separator` between each two, empty texts included: for the
// lists of names that usage texts, messages and command lines are made of.
std::string Joined(const std::ranges::input_range auto& texts, std::string_view separator) {
    std::string joined;
    bool first = true;
    for (const std::string_view text : texts) {
        if (!std::exchange(first, false)) {
            joined += separator;
        }
        joined += text;
    }
    return joined;
}

}  // namespace tavrel
