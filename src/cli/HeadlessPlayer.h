// SPDX-License-Identifier: MIT
#pragma once

#include "audio/ReportQueue.h"
#include "engine/ToneSettings.h"
#include "playback/Playback.h"
#include "playback/PlaybackWindow.h"
#include "playback/TonePlayer.h"

namespace tavrel::cli {

// A playback with no event loop around it: this thread waits for the device's reports and
// handles each in turn, as a window's main thread would.
class HeadlessPlayer {
public:
    explicit HeadlessPlayer(PlaybackWindow& window, const Tuning& tuning = EqualTemperament());

    // Plays the settings to the end. Once an interruption has been caught (Interruption.h) the
    // sound stops at once through the closing path, and false is returned.
    bool Play(const ToneSettings& settings);
    // Why the playback ended before its time, if it did.
    Playback::Failure LastFailure() const { return player_.Course().LastFailure(); }

private:
    // The queue outlives the player, whose device hands reports to it up to its last moment.
    audio::ReportQueue reports_;
    TonePlayer player_;
};

}  // namespace tavrel::cli
