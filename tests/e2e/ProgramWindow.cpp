// SPDX-License-Identifier: MIT
#include "ProgramWindow.h"

#include <X11/Xlib.h>

#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "ToolProcess.h"
#include "frontend/Joined.h"

namespace tavrel::testing {
namespace {

std::string Xdotool(const std::vector<std::string>& args) {
    const ToolResult result = RunProgram("xdotool", args);
    if (result.ExitStatus != 0) {
        throw std::runtime_error("xdotool " + Joined(args, " ") + " failed: " + result.Err);
    }
    return result.Out;
}

}  // namespace

ProgramWindow ProgramWindow::Find(const std::string& title, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        const ToolResult found =
            RunProgram("xdotool", {"search", "--onlyvisible", "--name", "^" + title + "$"});
        std::istringstream ids(found.Out);
        if (std::string id; found.ExitStatus == 0 && ids >> id) {
            return ProgramWindow(id);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    throw std::runtime_error("no window \"" + title + "\" appeared");
}

WindowGeometry ProgramWindow::Geometry() const {
    // --shell prints WINDOW=…, X=…, Y=…, WIDTH=…, HEIGHT=…, SCREEN=… one a line.
    std::istringstream lines(Xdotool({"getwindowgeometry", "--shell", id_}));
    WindowGeometry geometry{};
    for (std::string line; std::getline(lines, line);) {
        const auto equals = line.find('=');
        const std::string name = line.substr(0, equals);
        const int value = std::stoi(line.substr(equals + 1));
        if (name == "X") {
            geometry.x = value;
        } else if (name == "Y") {
            geometry.y = value;
        } else if (name == "WIDTH") {
            geometry.width = value;
        } else if (name == "HEIGHT") {
            geometry.height = value;
        }
    }
    return geometry;
}

void ProgramWindow::Click(int x, int y) const {
    Xdotool({"mousemove", "--window", id_, std::to_string(x), std::to_string(y), "click", "1"});
}

void ProgramWindow::TypeInto(int x, int y, const std::string& text) const {
    Click(x, y);
    Xdotool({"key", "ctrl+a"});
    Xdotool({"type", "--delay", "20", text});
}

void ProgramWindow::PressKeys(const std::vector<std::string>& keys) const {
    std::vector<std::string> args = {"key", "--delay", "100"};
    args.insert(args.end(), keys.begin(), keys.end());
    Xdotool(args);
}

void ProgramWindow::RequestClose() const {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        throw std::runtime_error("cannot open the X display");
    }
    const ::Window window = std::stoul(id_);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XCloseDisplay(display);
}

}  // namespace tavrel::testing
