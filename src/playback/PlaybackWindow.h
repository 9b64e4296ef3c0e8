// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace tavrel {

// What a playback needs of the window that started it: the window, or the render tool's console.
class PlaybackWindow {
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
    ~PlaybackWindow() = default;
};

}  // namespace tavrel
