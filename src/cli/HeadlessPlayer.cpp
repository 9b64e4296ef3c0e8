// SPDX-License-Identifier: MIT
#include "cli/HeadlessPlayer.h"

#include <algorithm>

#include "cli/Interruption.h"

namespace tavrel::cli {

bool HeadlessPlayer::Play(const Tone& tone, const PlayProgress& progress) {
    // What came since the last playback first: the headers that an early end returned (which the
    // course ignores now), and a loss, which closes the device so that it is opened afresh.
    HandOverIdleReports(std::chrono::milliseconds(0));
    player_.StartPlayback(tone);
    bool stopped = false;
    const Playback& course = player_.Course();
    while (course.CurrentState() == Playback::State::Opening ||
           course.CurrentState() == Playback::State::Playing) {
        if (Interrupted()) {
            player_.Close();
            stopped = true;
        } else {
            player_.HandOverReports(TonePlayer::Forever, InterruptionFd());
        }
        if (progress && course.CurrentState() == Playback::State::Playing) {
            // Two buffers are queued ahead of the one that sounds.
            const std::int32_t queued = course.QueuedBuffers();
            progress(std::max(queued - 2, 0), course.TotalBuffers());
        }
    }
    return !stopped;
}

}  // namespace tavrel::cli
