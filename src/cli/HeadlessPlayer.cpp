#include "HeadlessPlayer.h"

#include <chrono>

namespace tavrel::cli {

namespace {

// How long a wait for the next report may leave a stop request unanswered.
constexpr std::chrono::milliseconds StopLatency(20);

}  // namespace

HeadlessPlayer::HeadlessPlayer(PlaybackWindow& window)
    : device_(tone_.Samples, [this](const audio::DeviceReport& report) { reports_.Post(report); }),
      playback_(window, device_, tone_) {}

bool HeadlessPlayer::Play(const std::function<bool()>& stopRequested) {
    playback_.StartPlayback();
    bool stopped = false;
    while (playback_.CurrentState() == Playback::State::Opening ||
           playback_.CurrentState() == Playback::State::Playing) {
        if (stopRequested()) {
            playback_.Close();
            stopped = true;
        } else if (const auto report = reports_.Take(StopLatency)) {
            playback_.OnDeviceReport(*report);
        }
    }
    // A playback that ended early closed its device, which returned whatever was still queued
    // before the close returned. Those reports are handed over now, while the playback ignores
    // them, so that none is left to be taken for a report of the next playback.
    while (const auto report = reports_.Take(std::chrono::milliseconds(0))) {
        playback_.OnDeviceReport(*report);
    }
    return !stopped;
}

}  // namespace tavrel::cli
