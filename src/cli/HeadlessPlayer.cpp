// SPDX-License-Identifier: MIT
#include "cli/HeadlessPlayer.h"

#include "cli/Interruption.h"

namespace tavrel::cli {

HeadlessPlayer::HeadlessPlayer(PlaybackView& view, const Tuning& tuning) : player_(view, tuning) {}

bool HeadlessPlayer::Play(const ToneSettings& settings) {
    // What came since the last playback first: the headers that an early end returned (which the
    // course ignores now), and a loss, which closes the device so that it is opened afresh.
    HandOverIdleReports(std::chrono::milliseconds(0));
    player_.StartPlayback(settings);
    bool stopped = false;
    while (player_.Course().CurrentState() == Playback::State::Opening ||
           player_.Course().CurrentState() == Playback::State::Playing) {
        if (Interrupted()) {
            player_.Close();
            stopped = true;
        } else {
            player_.HandOverReports(TonePlayer::Forever, InterruptionFd());
        }
    }
    return !stopped;
}

}  // namespace tavrel::cli
