// SPDX-License-Identifier: MIT
#include "playback/TonePlayer.h"

#include <utility>

namespace tavrel {

TonePlayer::TonePlayer(PlaybackWindow& window, audio::OutputDevice::HandOver handOver,
                       const Tuning& tuning)
    : device_(tone_.Samples, std::move(handOver)), playback_(window, device_, tone_, tuning) {}

}  // namespace tavrel
