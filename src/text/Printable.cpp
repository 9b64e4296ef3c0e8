// SPDX-License-Identifier: MIT
#include "text/Printable.h"

#include <cstdio>

namespace tavrel {

std::string Printable(std::string_view text) {
    std::string printable;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            printable += "\\n";
        } else if (c == '\t') {
            printable += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            printable += escape;
        } else {
            printable += c;
        }
    }
    return printable;
}

std::string Quoted(std::string_view text) {
    return "\"" + Printable(text) + "\"";
}

}  // namespace tavrel
