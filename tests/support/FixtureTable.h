// SPDX-License-Identifier: MIT
#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace tavrel::testing {

// The rows of a tab-separated fixture file from tests/fixtures, without its '#' comment lines.
using FixtureRow = std::vector<std::string>;
std::vector<FixtureRow> ReadFixture(std::string_view fileName);

// Whether long double is the 80-bit extended format that exact samples and texts are defined in.
constexpr bool HasExtendedPrecision() {
    return std::numeric_limits<long double>::digits == 64;
}

}  // namespace tavrel::testing
