// SPDX-License-Identifier: MIT
#pragma once

#include "playback/Failure.h"

namespace tavrel {

// What a playback needs of whatever shows it: five inputs to lock, and word of what sounds and of
// what went wrong. The window is one; the render tool's console, which has no inputs, is the
// other. Each formats and translates what it is told for itself.
class PlaybackView {
public:
    // The five inputs that a playback locks.
    enum class Input { Play, RefPitch, Seconds, Note, Octave };
    // All of them, in the order in which a playback locks and unlocks them.
    static constexpr Input LockedInputs[] = {Input::Play, Input::RefPitch, Input::Seconds,
                                             Input::Note, Input::Octave};

    virtual void SetInputEnabled(Input input, bool enabled) = 0;
    // A playback has started with this frequency, in hertz.
    virtual void ShowFrequency(long double frequency) = 0;
    // The playback ended before its time.
    virtual void ShowFailure(const Failure& failure) = 0;

protected:
    ~PlaybackView() = default;
};

}  // namespace tavrel
