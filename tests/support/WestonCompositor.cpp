// SPDX-License-Identifier: MIT
#include "WestonCompositor.h"

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "ChildProcess.h"
#include "PollUntil.h"
#include "UnixSocket.h"

namespace tavrel::testing {

WestonCompositor::WestonCompositor() : socketName_("tavrel-wayland-" + std::to_string(getpid())) {
    const std::filesystem::path log = folder_ / "weston.log";
    // No weston.ini of the machine's: the compositor is the same wherever the test runs.
    compositor_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"weston", "--backend=headless-backend.so",
                                 "--socket=" + socketName_, "--no-config", "--idle-time=0"},
        Environment{{"XDG_RUNTIME_DIR", folder_.Path().string()}}, log);
    if (!PollUntil([this] { return UnixSocketAccepts(folder_ / socketName_); },
                   std::chrono::seconds(10), std::chrono::milliseconds(20),
                   [this] { return compositor_->Running(); })) {
        compositor_.reset();
        std::ostringstream text;
        text << std::ifstream(log).rdbuf();
        throw std::runtime_error("weston did not start: " + text.str());
    }
    runtimeFolder_.emplace("XDG_RUNTIME_DIR", folder_.Path().string());
    display_.emplace("WAYLAND_DISPLAY", socketName_);
}

WestonCompositor::~WestonCompositor() {
    display_.reset();
    runtimeFolder_.reset();
    compositor_->Stop(SIGTERM, std::chrono::milliseconds(2000));
}

}  // namespace tavrel::testing
