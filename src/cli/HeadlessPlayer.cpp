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
    while (playback_.CurrentState() == Playback::State::Playing) {
        if (stopRequested()) {
            playback_.Close();
            return false;
        }
        if (const auto header = reports_.Take(StopLatency)) {
            playback_.OnBufferDone(*header);
        }
    }
    return true;
}

}  // namespace tavrel::cli
