// SPDX-License-Identifier: MIT
#include "cli/HeadlessPlay.h"

#include "cli/ConsoleWindow.h"
#include "cli/HeadlessPlayer.h"
#include "cli/RenderFailure.h"

namespace tavrel::cli {

void PlayHeadless(const ToneSettings& settings, const Tuning& tuning) {
    ConsoleWindow window;
    HeadlessPlayer player(window, tuning);
    if (!player.Play(settings)) {
        throw RenderFailure("interrupted before the tone was complete");
    }
    switch (player.LastFailure()) {
        case Playback::Failure::None:
            return;
        case Playback::Failure::OutputNotOpened:
            throw RenderFailure("the sound output could not be opened");
        case Playback::Failure::OutputStopped:
            throw RenderFailure("the sound output stopped before the tone was complete");
    }
}

}  // namespace tavrel::cli
