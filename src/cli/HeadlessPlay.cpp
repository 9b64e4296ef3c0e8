// SPDX-License-Identifier: MIT
#include "cli/HeadlessPlay.h"

#include <unistd.h>

#include "audio/OutputDevice.h"
#include "cli/ConsoleWindow.h"
#include "cli/HeadlessPlayer.h"
#include "cli/RenderFailure.h"

namespace tavrel::cli {

void PlayHeadless(const Tone& tone, const std::optional<audio::SinkName>& sink) {
    // The tool tells a failure once, in its own line with the device's cause in it.
    audio::OutputDevice::LeaveTroubleToTheProgram();
    ConsoleWindow window(STDERR_FILENO);
    HeadlessPlayer player(window, sink);
    if (!player.Play(tone, [&window](std::int32_t played, std::int32_t total) {
            window.ShowProgress(played, total);
        })) {
        throw RenderFailure("interrupted before the tone was complete");
    }
    if (window.FailureMessage()) {
        throw RenderFailure(*window.FailureMessage());
    }
}

}  // namespace tavrel::cli
