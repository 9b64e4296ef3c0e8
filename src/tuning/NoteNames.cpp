// SPDX-License-Identifier: MIT
#include "tuning/NoteNames.h"

#include <algorithm>
#include <cctype>

namespace tavrel {

namespace {

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

bool EntryIsNamed(std::string_view entry, std::string_view name) {
    if (EqualIgnoringCase(entry, name)) {
        return true;
    }
    const auto slash = entry.find('/');
    return slash != std::string_view::npos && (EqualIgnoringCase(entry.substr(0, slash), name) ||
                                               EqualIgnoringCase(entry.substr(slash + 1), name));
}

}  // namespace

std::optional<std::int32_t> NoteIndexOf(std::string_view name) {
    for (std::size_t index = 0; index < NoteNames.size(); ++index) {
        if (EntryIsNamed(NoteNames[index], name)) {
            return static_cast<std::int32_t>(index);
        }
    }
    return std::nullopt;
}

}  // namespace tavrel
