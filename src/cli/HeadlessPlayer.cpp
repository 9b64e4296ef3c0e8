// SPDX-License-Identifier: MIT
#include "cli/HeadlessPlayer.h"

#include <chrono>

#include "cli/Interruption.h"

namespace tavrel::cli {

namespace {

constexpr std::chrono::milliseconds Forever(-1);

}  // namespace

HeadlessPlayer::HeadlessPlayer(PlaybackWindow& window, const Tuning& tuning)
    : player_(
          window, [this](const audio::DeviceReport& report) { reports_.Post(report); }, tuning) {}

bool HeadlessPlayer::Play(const ToneSettings& settings) {
    player_.StartPlayback(settings);
    bool stopped = false;
    while (player_.Course().CurrentState() == Playback::State::Opening ||
           player_.Course().CurrentState() == Playback::State::Playing) {
        if (Interrupted()) {
            player_.Close();
            stopped = true;
        } else if (const auto report = reports_.Take(Forever, InterruptionFd())) {
            player_.OnDeviceReport(*report);
        }
    }
    // A playback that ended early closed its device, which returned whatever was still queued
    // before the close returned. Those reports are handed over now, while the playback ignores
    // them, so that none is left to be taken for a report of the next playback.
    while (const auto report = reports_.Take(std::chrono::milliseconds(0))) {
        player_.OnDeviceReport(*report);
    }
    return !stopped;
}

}  // namespace tavrel::cli
