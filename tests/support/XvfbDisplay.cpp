// SPDX-License-Identifier: MIT
#include "XvfbDisplay.h"

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "ChildProcess.h"
#include "PollUntil.h"
#include "UnixSocket.h"

namespace tavrel::testing {
namespace {

constexpr auto StartTimeout = std::chrono::seconds(10);

std::filesystem::path SocketOf(int display) {
    return "/tmp/.X11-unix/X" + std::to_string(display);
}

// A display number that no other X server holds: neither its lock file nor its socket exists.
int FreeDisplayNumber() {
    for (int display = 90 + static_cast<int>(getpid() % 100); display < 400; ++display) {
        const std::filesystem::path lock = "/tmp/.X" + std::to_string(display) + "-lock";
        if (!std::filesystem::exists(lock) && !std::filesystem::exists(SocketOf(display))) {
            return display;
        }
    }
    throw std::runtime_error("no free X display number");
}

std::string Contents(const std::filesystem::path& file) {
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

}  // namespace

XvfbDisplay::XvfbDisplay() {
    const int display = FreeDisplayNumber();
    name_ = ":" + std::to_string(display);
    log_ =
        std::filesystem::temp_directory_path() / ("tavrel-xvfb" + std::to_string(display) + ".log");
    const std::string screen =
        std::to_string(ScreenWidth) + "x" + std::to_string(ScreenHeight) + "x24";
    server_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"Xvfb", name_, "-screen", "0", screen, "-nolisten", "tcp",
                                 "-noreset"},
        Environment{}, log_);
    if (!PollUntil([&] { return UnixSocketAccepts(SocketOf(display)); }, StartTimeout,
                   std::chrono::milliseconds(20), [this] { return server_->Running(); })) {
        server_.reset();
        throw std::runtime_error("Xvfb did not start on " + name_ + ": " + Contents(log_));
    }
    display_.emplace("DISPLAY", name_);
}

XvfbDisplay::~XvfbDisplay() {
    server_->Stop(SIGTERM, std::chrono::milliseconds(2000));
    std::filesystem::remove(log_);
}

}  // namespace tavrel::testing
