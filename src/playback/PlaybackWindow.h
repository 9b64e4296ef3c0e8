#pragma once

#include <string_view>

namespace tavrel {

// What a playback needs of the window that started it: the window, or the render tool's console.
class PlaybackWindow {
public:
    // The five inputs that a playback locks, in the order in which it locks and unlocks them.
    enum class Input { Play, RefPitch, Seconds, Note, Octave };

    virtual void SetInputEnabled(Input input, bool enabled) = 0;
    virtual void ShowStatus(std::string_view text) = 0;
    virtual char DecimalSeparator() const = 0;

protected:
    ~PlaybackWindow() = default;
};

}  // namespace tavrel
