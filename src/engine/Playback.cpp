#include "Playback.h"

#include <algorithm>
#include <variant>

#include "Pitch.h"

namespace tavrel {

namespace {

using Input = PlaybackWindow::Input;
constexpr Input LockedInputs[] = {Input::Button1, Input::SpinEdit1, Input::SpinEdit2,
                                  Input::ComboBox1, Input::ComboBox2};

}  // namespace

Playback::Playback(PlaybackWindow& window, audio::OutputDevice& device, ToneSynthesis& tone)
    : window_(window), device_(device), tone_(tone) {}

void Playback::StartPlayback() {
    if (state_ != State::Idle) {
        return;
    }
    SetInputsEnabled(false);
    lastFailure_ = Failure::None;
    const ToneSettings settings = window_.ReadSettings();
    // A typed duration can still be out of range here; beyond 3600 s the buffer count would no
    // longer fit QueuedBuffers and the playback would never end.
    TotalBuffers = std::clamp(settings.Seconds, MinSeconds, MaxSeconds) * BuffersPerSecond;
    tone_.Restart(ComputeFrequency(settings.RefPitch, settings.NoteIndex, settings.OctaveIndex));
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

void Playback::QueueFirstBuffers() {
    state_ = State::Playing;
    for (int number : {1, 2}) {
        tone_.FillBuffer(number);
        if (!QueueBuffer(number)) {
            EndWithFailure(Failure::OutputStopped);
            return;
        }
    }
}

void Playback::OnBufferDone(WAVEHDR* header) {
    const int number = device_.HeaderNumber(header);
    if (state_ != State::Playing || number == 0) {
        return;
    }
    if (static_cast<std::int32_t>(QueuedBuffers) < TotalBuffers) {
        RefillBuffer(header);
    } else if (number == 2) {
        state_ = State::Idle;
        SetInputsEnabled(true);
    }
}

void Playback::Close() {
    state_ = State::Closing;
    device_.StopDevice();
}

bool Playback::QueueBuffer(int number) {
    WAVEHDR& header = device_.Header(number);
    waveOutPrepareHeader(device_.WaveHandle, &header, audio::WaveHeaderSize);
    if (waveOutWrite(device_.WaveHandle, &header, audio::WaveHeaderSize) != MMSYSERR_NOERROR) {
        return false;
    }
    ++QueuedBuffers;
    return true;
}

void Playback::RefillBuffer(WAVEHDR* header) {
    const int number = device_.HeaderNumber(header);
    waveOutUnprepareHeader(device_.WaveHandle, header, audio::WaveHeaderSize);
    tone_.FillBuffer(number);
    if (!QueueBuffer(number)) {
        EndWithFailure(Failure::OutputStopped);
    }
}

void Playback::SetInputsEnabled(bool enabled) {
    for (Input input : LockedInputs) {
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
