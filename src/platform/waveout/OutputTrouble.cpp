// SPDX-License-Identifier: MIT
#include "platform/waveout/OutputTrouble.h"

#include <errno.h>
#include <unistd.h>

#include <string>

#include "text/Printable.h"

namespace tavrel::waveout {

// One write, so that the lines of two devices never run into each other.
void ReportOutputTrouble(std::string_view why, std::string_view server) {
    std::string line = program_invocation_short_name;
    line.append(": sound output: ")
        .append(Printable(why))
        .append(" (")
        .append(Printable(server))
        .append(")\n");
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line.data(), line.size());
}

}  // namespace tavrel::waveout
