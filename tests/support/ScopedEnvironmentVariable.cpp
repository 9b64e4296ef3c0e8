// SPDX-License-Identifier: MIT
#include "ScopedEnvironmentVariable.h"

#include <cstdlib>
#include <utility>

namespace tavrel::testing {

ScopedEnvironmentVariable::ScopedEnvironmentVariable(std::string name, const std::string& value)
    : name_(std::move(name)) {
    if (const char* saved = std::getenv(name_.c_str())) {
        saved_ = saved;
    }
    setenv(name_.c_str(), value.c_str(), 1);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable() {
    if (saved_) {
        setenv(name_.c_str(), saved_->c_str(), 1);
    } else {
        unsetenv(name_.c_str());
    }
}

}  // namespace tavrel::testing
