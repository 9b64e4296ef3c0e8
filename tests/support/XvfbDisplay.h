// SPDX-License-Identifier: MIT
#pragma once

// An X server of the test's own, for end-to-end tests of the real window: a virtual screen of
// ScreenWidth × ScreenHeight without a window manager, so windows have no frame and sit exactly
// where the program puts them. While the object lives, DISPLAY in this process's environment
// names it, so programs the test starts draw there; the destructor stops the server and restores
// DISPLAY.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "ScopedEnvironmentVariable.h"

namespace tavrel::testing {

class ChildProcess;

class XvfbDisplay {
public:
    static constexpr int ScreenWidth = 1024;
    static constexpr int ScreenHeight = 768;

    // Starts the server on a free display number and waits until it accepts clients. Throws
    // std::runtime_error if it does not come up within a few seconds.
    XvfbDisplay();
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // ":<number>", as DISPLAY is set.
    const std::string& Name() const { return name_; }

private:
    std::string name_;
    std::filesystem::path log_;
    std::unique_ptr<ChildProcess> server_;
    std::optional<ScopedEnvironmentVariable> display_;  // DISPLAY, while the server is up
};

}  // namespace tavrel::testing
