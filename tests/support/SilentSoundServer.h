// SPDX-License-Identifier: MIT
#pragma once

// A sound server that takes the connection and then never says a word: the socket listens, and
// nothing ever reads from it. While the object lives, PULSE_SERVER points at it, so an open in
// this process waits for the server until its own bound runs out.

#include <filesystem>
#include <optional>
#include <string>

#include "ScopedEnvironmentVariable.h"
#include "TemporaryDirectory.h"

namespace tavrel::testing {

class SilentSoundServer {
public:
    SilentSoundServer();
    ~SilentSoundServer();
    SilentSoundServer(const SilentSoundServer&) = delete;
    SilentSoundServer& operator=(const SilentSoundServer&) = delete;

    // What PULSE_SERVER is set to: "unix:<socket path>".
    std::string Address() const;

private:
    TemporaryDirectory folder_;
    int listener_ = -1;
    std::optional<ScopedEnvironmentVariable> pointedAt_;
};

}  // namespace tavrel::testing
