// SPDX-License-Identifier: MIT
#pragma once

// The program's window on the test's X display, driven the way a user drives it: pointer clicks
// and typed keys through xdotool, and the close request a window manager sends when the user
// clicks the window's close button.

#include <chrono>
#include <string>
#include <vector>

namespace tavrel::testing {

struct WindowGeometry {
    int x;
    int y;
    int width;
    int height;
};

class ProgramWindow {
public:
    // Waits up to `timeout` for a window with exactly this title to be mapped. Throws
    // std::runtime_error when none appears.
    static ProgramWindow Find(const std::string& title, std::chrono::milliseconds timeout);

    WindowGeometry Geometry() const;
    // Clicks at a point of the client area.
    void Click(int x, int y) const;
    // Clicks into the text field at a point of the client area, selects its text and types over it.
    void TypeInto(int x, int y, const std::string& text) const;
    // Presses keys one after another, named as xdotool names them ("shift+F10", "Down"), into
    // whatever has the keyboard: the window, or a menu it has opened.
    void PressKeys(const std::vector<std::string>& keys) const;
    // Asks the window to close, as the close button of its frame does.
    void RequestClose() const;

private:
    explicit ProgramWindow(std::string id) : id_(std::move(id)) {}

    std::string id_;
};

}  // namespace tavrel::testing
