// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace tavrel {

// Outside text (an argument, a path, a word of a file) as a one-line message may show it: control
// characters are written as escapes ("\n", "\x1b"), so that the message stays one line and sends
// the terminal no commands.
std::string Printable(std::string_view text);

// The same in double quotes.
std::string Quoted(std::string_view text);

}  // namespace tavrel
