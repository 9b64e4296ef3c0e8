// SPDX-License-Identifier: MIT
#pragma once

// A Wayland compositor of the test's own: weston on its headless backend, with no screen and no
// input devices, in a private runtime folder. While the object lives, WAYLAND_DISPLAY and
// XDG_RUNTIME_DIR in this process's environment name it, so a Qt application made afterwards
// with QT_QPA_PLATFORM=wayland shows its windows there; the destructor stops the compositor and
// restores both variables.

#include <memory>
#include <optional>
#include <string>

#include "ScopedEnvironmentVariable.h"
#include "TemporaryDirectory.h"

namespace tavrel::testing {

class ChildProcess;

class WestonCompositor {
public:
    // Starts weston and waits until it takes clients. Throws std::runtime_error, with its log, if
    // it does not come up within a few seconds.
    WestonCompositor();
    ~WestonCompositor();
    WestonCompositor(const WestonCompositor&) = delete;
    WestonCompositor& operator=(const WestonCompositor&) = delete;

    // The socket's name in the runtime folder, as WAYLAND_DISPLAY is set.
    const std::string& SocketName() const { return socketName_; }

private:
    TemporaryDirectory folder_;  // the runtime folder: the socket and weston's log
    std::string socketName_;
    std::unique_ptr<ChildProcess> compositor_;
    std::optional<ScopedEnvironmentVariable> runtimeFolder_;
    std::optional<ScopedEnvironmentVariable> display_;
};

}  // namespace tavrel::testing
