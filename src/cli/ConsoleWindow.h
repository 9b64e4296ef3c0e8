#pragma once

#include "PlaybackWindow.h"

namespace tavrel::cli {

// The render tool's stand-in for the window during a headless play: the settings come from the
// command line, the status line goes to standard error, and there are no inputs to lock.
class ConsoleWindow : public PlaybackWindow {
public:
    explicit ConsoleWindow(const ToneSettings& settings) : settings_(settings) {}

    ToneSettings ReadSettings() const override { return settings_; }
    void SetInputEnabled(Input, bool) override {}
    void ShowStatus(std::string_view text) override;
    char DecimalSeparator() const override;

private:
    ToneSettings settings_;
};

}  // namespace tavrel::cli
