// SPDX-License-Identifier: MIT
#pragma once

// What a program that a test starts finds in its environment.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavrel::testing {

// Variables given to a started program as name and value, each in place of the test's own
// variable of that name.
using Environment = std::vector<std::pair<std::string, std::string>>;

// The started program's "NAME=value" entries: the test's own environment without the variables
// named in `dropped` or in `overrides`, then `overrides` in their order.
std::vector<std::string> ProcessEnvironment(const Environment& overrides,
                                            std::initializer_list<std::string_view> dropped = {});

}  // namespace tavrel::testing
