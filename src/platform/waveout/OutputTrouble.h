// SPDX-License-Identifier: MIT
#pragma once

// Says why the sound output failed, in one line on standard error:
//   PROGRAM: sound output: WHY (SERVER)
// The program shows only that its output could not be opened or has stopped; the device alone
// knows the server's own error, and which server it tried. Both come from outside (the server, the
// environment) and are shown escaped, so that the line stays one line and sends the terminal no
// commands.

#include <string_view>

namespace tavrel::waveout {

void ReportOutputTrouble(std::string_view why, std::string_view server);

}  // namespace tavrel::waveout
