// SPDX-License-Identifier: MIT
#include "ProcessEnvironment.h"

#include <algorithm>

extern char** environ;

namespace tavrel::testing {

std::vector<std::string> ProcessEnvironment(const Environment& overrides,
                                            std::initializer_list<std::string_view> dropped) {
    const auto replaced = [&](std::string_view name) {
        return std::ranges::find(dropped, name) != dropped.end() ||
               std::ranges::any_of(overrides,
                                   [&](const auto& variable) { return variable.first == name; });
    };
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view variable(*entry);
        if (!replaced(variable.substr(0, variable.find('=')))) {
            entries.emplace_back(variable);
        }
    }
    for (const auto& [name, value] : overrides) {
        entries.push_back(name + "=" + value);
    }
    return entries;
}

}  // namespace tavrel::testing
