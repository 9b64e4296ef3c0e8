#pragma once

#include <functional>

#include "OutputDevice.h"
#include "Playback.h"
#include "ReportQueue.h"

namespace tavrel::cli {

// A playback with no event loop around it: this thread waits for the device's reports and
// handles each in turn, as a window's main thread would.
class HeadlessPlayer {
public:
    explicit HeadlessPlayer(PlaybackWindow& window);

    // Plays the window's settings to the end. When `stopRequested` turns true the sound stops at
    // once through the closing path, and false is returned.
    bool Play(const std::function<bool()>& stopRequested);
    // Why the playback ended before its time, if it did.
    Playback::Failure LastFailure() const { return playback_.LastFailure(); }

private:
    ToneSynthesis tone_;
    audio::ReportQueue reports_;
    audio::OutputDevice device_;
    Playback playback_;
};

}  // namespace tavrel::cli
