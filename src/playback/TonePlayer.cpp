// SPDX-License-Identifier: MIT
#include "playback/TonePlayer.h"

#include <utility>

namespace tavrel {

TonePlayer::TonePlayer(PlaybackView& view, std::optional<audio::SinkName> sink, const PcmSpec& spec)
    : synthesis_(spec),
      device_(synthesis_.Samples, reports_, std::move(sink)),
      playback_(view, device_, synthesis_) {}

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
