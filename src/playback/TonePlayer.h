// SPDX-License-Identifier: MIT
#pragma once

#include "audio/OutputDevice.h"
#include "engine/ToneSettings.h"
#include "engine/ToneSynthesis.h"
#include "engine/Tuning.h"
#include "playback/Playback.h"
#include "playback/PlaybackWindow.h"

namespace tavrel {

// The tone, the output device and the course of a playback, owned together: the one assembly
// that the window, the headless player and the tests use. The device's reports go to `handOver`,
// which must bring them to the thread that owns this object and pass them to OnDeviceReport
// there; whatever it hands them through must outlive this object.
class TonePlayer {
public:
    // `tuning` must outlive the player.
    TonePlayer(PlaybackWindow& window, audio::OutputDevice::HandOver handOver,
               const Tuning& tuning = EqualTemperament());

    // Starts opening the device ahead of the first Play.
    void SetUp() { device_.SetUp(); }
    void StartPlayback(const ToneSettings& settings) { playback_.StartPlayback(settings); }
    void OnDeviceReport(const audio::DeviceReport& report) { playback_.OnDeviceReport(report); }
    void Close() { playback_.Close(); }

    const Playback& Course() const { return playback_; }
    const ToneSynthesis& Tone() const { return tone_; }
    bool IsOpening() const { return device_.IsOpening(); }

private:
    // Destroyed in the reverse of this order: the course first, then the device, whose
    // destructor silences and closes the output and waits for its threads, so that nothing reads
    // the samples or reports any more; the tone, which holds the samples, last.
    ToneSynthesis tone_;
    audio::OutputDevice device_;
    Playback playback_;
};

}  // namespace tavrel
