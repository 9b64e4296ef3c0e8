// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "tuning/Tuning.h"

namespace tavrel {

// A temperament that can be asked for by name.
struct TemperamentName {
    std::string_view Name;         // as options take it: "werckmeister3"
    std::string_view DisplayName;  // as help texts and the window show it: "Werckmeister III"
};

// Every named temperament, equal temperament first.
std::span<const TemperamentName> TemperamentNames();

// The temperament of that name with its C on note `tonicIndex`; nothing when no temperament has
// that name. Equal temperament stays the window's own formula whatever the tonic.
std::optional<Tuning> NamedTemperament(std::string_view name, std::int32_t tonicIndex);

}  // namespace tavrel
