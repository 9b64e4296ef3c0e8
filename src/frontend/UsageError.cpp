// SPDX-License-Identifier: MIT
#include "frontend/UsageError.h"

#include <iostream>

#include "text/Printable.h"

namespace tavrel {

int Refuse(std::string_view program, const UsageError& error) {
    std::cerr << program << ": " << error.Message << '\n';
    if (error.PointsToHelp) {
        std::cerr << "Try '" << program << " --help'.\n";
    }
    return ExitUsage;
}

UsageError UnexpectedArgument(std::string_view argument) {
    return {"unexpected argument " + Quoted(argument)};
}

}  // namespace tavrel
