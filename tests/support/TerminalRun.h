// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace tavrel::testing {

struct TerminalResult {
    int ExitStatus;        // -1 when the program did not exit by itself
    std::string Terminal;  // every byte the program wrote to the terminal, as written
};

// Runs `program` to its end with its standard error on a pseudo-terminal, and its standard input
// and output on /dev/null, in the test's environment without the locale variables.
TerminalResult RunWithTerminalOnStandardError(const std::string& program,
                                              const std::vector<std::string>& args);

}  // namespace tavrel::testing
