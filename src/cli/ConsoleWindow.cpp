// SPDX-License-Identifier: MIT
#include "cli/ConsoleWindow.h"

#include <iostream>

#include "platform/locale/LibcDecimalSeparator.h"

namespace tavrel::cli {

void ConsoleWindow::ShowStatus(std::string_view text) {
    std::cerr << text << '\n';
}

char ConsoleWindow::DecimalSeparator() const {
    return LibcDecimalSeparator();
}

}  // namespace tavrel::cli
