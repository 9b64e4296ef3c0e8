#include "HeadlessPlayer.h"

#include <chrono>

namespace tavrel::cli {

namespace {

// How long a wait for the next report may leave a stop request unanswered.
constexpr std::chrono::milliseconds StopLatency(20);

}  // namespace

HeadlessPlayer::HeadlessPlayer(PlaybackWindow& window)
    : device_(tone_.Samples, [this](WAVEHDR* header) { reports_.Post(header); }),
      playback_(window, device_, tone_) {
    device_.SetUp();
}

bool HeadlessPlayer::Play(const std::function<bool()>& stopRequested) {
    playback_.StartPlayback();
    bool stopped = false;
    while (playback_.CurrentState() == Playback::State::Playing) {
        if (stopRequested()) {
            playback_.Close();
            stopped = true;
        } else if (const auto header = reports_.Take(StopLatency)) {
            playback_.OnBufferDone(*header);
        }
    }
    // A playback that ended early closed its device, which returned whatever was still queued
    // before the close returned. Those reports are handed over now, while the playback ignores
    // them, so that none is left to be taken for a report of the next playback.
    while (const auto header = reports_.Take(std::chrono::milliseconds(0))) {
        playback_.OnBufferDone(*header);
    }
    return !stopped;
}

}  // namespace tavrel::cli
