// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace tavrel::testing {

// Sets a variable of the test's own environment while the object lives, and then puts back what
// was there before, or nothing.
class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(std::string name, const std::string& value);
    ~ScopedEnvironmentVariable();
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    std::string name_;
    std::optional<std::string> saved_;
};

}  // namespace tavrel::testing
