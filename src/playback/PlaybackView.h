// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace tavrel {

// What a playback needs of whatever shows it: five inputs to lock and a status line. The window
// is one; the render tool's console, which has no inputs, is the other.
class PlaybackView {
public:
    // The five inputs that a playback locks.
    enum class Input { Play, RefPitch, Seconds, Note, Octave };
    // All of them, in the order in which a playback locks and unlocks them.
    static constexpr Input LockedInputs[] = {Input::Play, Input::RefPitch, Input::Seconds,
                                             Input::Note, Input::Octave};

    virtual void SetInputEnabled(Input input, bool enabled) = 0;
    virtual void ShowStatus(std::string_view text) = 0;
    virtual char DecimalSeparator() const = 0;

protected:
    ~PlaybackView() = default;
};

}  // namespace tavrel
