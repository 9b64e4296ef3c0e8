// SPDX-License-Identifier: MIT
#include "playback/Playback.h"

#include <algorithm>
#include <variant>

#include "engine/Pitch.h"

namespace tavrel {

Playback::Playback(PlaybackWindow& window, audio::OutputDevice& device, ToneSynthesis& tone,
                   const Tuning& tuning)
    : window_(window), device_(device), tone_(tone), tuning_(tuning) {}

void Playback::StartPlayback(const ToneSettings& settings) {
    if (state_ != State::Idle) {
        return;
    }
    SetInputsEnabled(false);
    lastFailure_ = Failure::None;
    // A typed duration can still be out of range here; beyond 3600 s the buffer count would no
    // longer fit QueuedBuffers and the playback would never end.
    TotalBuffers = std::clamp(settings.Seconds, MinSeconds, MaxSeconds) * BuffersPerSecond;
    tone_.Restart(tuning_.Frequency(settings.RefPitch, settings.NoteIndex, settings.OctaveIndex));
    QueuedBuffers = 0;
    window_.ShowStatus(FrequencyText(tone_.Frequency, window_.DecimalSeparator()));

    if (device_.IsOpen()) {
        QueueFirstBuffers();
        return;
    }
    // The device opens on a thread of its own, so that a server that does not answer cannot
    // freeze the window; OnDeviceOpened goes on from here.
    state_ = State::Opening;
    device_.SetUp();
}

void Playback::OnDeviceReport(const audio::DeviceReport& report) {
    if (const auto* done = std::get_if<audio::BufferDone>(&report)) {
        OnBufferDone(done->header);
    } else {
        OnDeviceOpened();
    }
}

void Playback::OnBufferDone(WAVEHDR* header) {
    const int half = device_.HeaderNumber(header);
    if (state_ != State::Playing || half == 0) {
        return;
    }
    if (static_cast<std::int32_t>(QueuedBuffers) < TotalBuffers) {
        RefillBuffer(half);
    } else if (half == 2) {
        state_ = State::Idle;
        SetInputsEnabled(true);
    }
}

void Playback::OnDeviceOpened() {
    // Closing has waited for the open and closed the device already.
    if (state_ == State::Closing) {
        return;
    }
    const bool opened = device_.FinishOpen();
    if (state_ != State::Opening) {
        return;  // the open at start-up, with nobody waiting for it
    }
    if (opened) {
        QueueFirstBuffers();
    } else {
        EndWithFailure(Failure::OutputNotOpened);
    }
}

void Playback::Close() {
    state_ = State::Closing;
    device_.StopDevice();
}

void Playback::QueueFirstBuffers() {
    state_ = State::Playing;
    for (int half : {1, 2}) {
        if (!QueueBuffer(half)) {
            EndWithFailure(Failure::OutputStopped);
            return;
        }
    }
}

bool Playback::QueueBuffer(int half) {
    tone_.FillBuffer(half);
    if (device_.QueueHeader(half) != MMSYSERR_NOERROR) {
        return false;
    }
    ++QueuedBuffers;
    return true;
}

void Playback::RefillBuffer(int half) {
    // A header the device still holds must not be rewritten under it.
    if (device_.ReleaseHeader(half) != MMSYSERR_NOERROR || !QueueBuffer(half)) {
        EndWithFailure(Failure::OutputStopped);
    }
}

void Playback::SetInputsEnabled(bool enabled) {
    for (const PlaybackWindow::Input input : PlaybackWindow::LockedInputs) {
        window_.SetInputEnabled(input, enabled);
    }
}

void Playback::EndWithFailure(Failure failure) {
    // Closing the device returns whatever is still queued; the next Play opens it afresh, so a
    // sound server that comes back is used again.
    state_ = State::Idle;
    lastFailure_ = failure;
    device_.StopDevice();
    window_.ShowStatus(failure == Failure::OutputNotOpened ? OutputNotOpenedText
                                                           : OutputStoppedText);
    SetInputsEnabled(true);
}

}  // namespace tavrel
