// SPDX-License-Identifier: MIT
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "frontend/UsageError.h"
#include "text/Printable.h"

namespace tavrel {

// The value of an option that takes a whole number from `min` to `max`, as both programs read
// it; or the one line that says what it must be.
template <typename Integer>
std::variant<Integer, UsageError> WholeNumberIn(std::string_view option, std::string_view text,
                                                Integer min, Integer max) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < min || value > max) {
        return UsageError{std::string(option) + " must be a whole number from " +
                          std::to_string(min) + " to " + std::to_string(max) + ", not " +
                          Quoted(text)};
    }
    return static_cast<Integer>(value);
}

}  // namespace tavrel
