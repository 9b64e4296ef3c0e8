// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>

// Without a display to open the window on, Qt ends the program with a page of its own about
// platform plugins, and a core dump. While one of these lives, that end is one line instead, which
// says what plays without a display, and exit status 1. What the platform writes to standard
// error meanwhile (Qt's warnings, the display libraries' own complaints) belongs to that page: it
// is held back, and passed on when the object goes.
//
//   std::optional<tavrel::NoDisplayExit> noDisplay(std::in_place);
//   QApplication application(argc, argv);  // opens the display, or ends the program
//   noDisplay.reset();

namespace tavrel {

class NoDisplayExit {
public:
    NoDisplayExit();
    ~NoDisplayExit();
    NoDisplayExit(const NoDisplayExit&) = delete;
    NoDisplayExit& operator=(const NoDisplayExit&) = delete;

private:
    std::FILE* held_ = nullptr;  // where standard error goes meanwhile, if it could be held
};

}  // namespace tavrel
