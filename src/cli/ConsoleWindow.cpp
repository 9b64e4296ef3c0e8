#include "ConsoleWindow.h"

#include <iostream>

#include "DecimalSeparator.h"

namespace tavrel::cli {

void ConsoleWindow::ShowStatus(std::string_view text) {
    std::cerr << text << '\n';
}

char ConsoleWindow::DecimalSeparator() const {
    return SystemDecimalSeparator();
}

}  // namespace tavrel::cli
