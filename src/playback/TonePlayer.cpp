// SPDX-License-Identifier: MIT
#include "playback/TonePlayer.h"

namespace tavrel {

TonePlayer::TonePlayer(PlaybackView& view)
    : device_(synthesis_.Samples, reports_), playback_(view, device_, synthesis_) {}

bool TonePlayer::HandOverReports(std::chrono::milliseconds wait, int alsoWakeOn) {
    bool handedOver = false;
    for (auto report = reports_.Take(wait, alsoWakeOn); report;
         report = reports_.Take(std::chrono::milliseconds(0))) {
        playback_.OnDeviceReport(*report);
        handedOver = true;
    }
    return handedOver;
}

}  // namespace tavrel
