// SPDX-License-Identifier: MIT
#pragma once

#include "playback/PlaybackView.h"

namespace tavrel::cli {

// The render tool's stand-in for the window during a headless play: the status line goes to
// standard error, and there are no inputs to lock.
class ConsoleWindow : public PlaybackView {
public:
    void SetInputEnabled(Input, bool) override {}
    void ShowStatus(std::string_view text) override;
    char DecimalSeparator() const override;
};

}  // namespace tavrel::cli
