// SPDX-License-Identifier: MIT
#pragma once

// Runs a benchmark on a private PulseAudio, then on a private PipeWire, each started afresh and
// named before its figures:
//
//   return tavrel::bench::OnEachServer([&](const tavrel::testing::PrivateSoundServer& server) {
//       ... measure, print ...
//       return 0;   // or non-zero to stop: main's exit status
//   });

#include <cstdio>

#include "PrivateSoundServer.h"

namespace tavrel::bench {

template <typename Measure>
int OnEachServer(Measure measure) {
    for (const testing::SoundServerKind kind : testing::SoundServerKinds) {
        const testing::PrivateSoundServer server(kind);
        std::printf("On %s:\n", server.Name().data());
        std::fflush(stdout);
        if (const int failed = measure(server)) {
            return failed;
        }
    }
    return 0;
}

}  // namespace tavrel::bench
