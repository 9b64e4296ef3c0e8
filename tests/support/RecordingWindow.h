#pragma once

#include <string>
#include <utility>
#include <vector>

#include "PlaybackWindow.h"

namespace tavrel::testing {

// A window for playbacks under test: it supplies settings and records what the playback does to
// its inputs and its status line.
class RecordingWindow : public PlaybackWindow {
public:
    ToneSettings Settings{442, 9, 4, 1};
    std::vector<std::pair<Input, bool>> InputChanges;
    std::vector<std::string> Statuses;

    ToneSettings ReadSettings() const override { return Settings; }
    void SetInputEnabled(Input input, bool enabled) override {
        InputChanges.emplace_back(input, enabled);
    }
    void ShowStatus(std::string_view text) override { Statuses.emplace_back(text); }
    char DecimalSeparator() const override { return ','; }

    bool InputsEnabled() const { return InputChanges.empty() || InputChanges.back().second; }
};

}  // namespace tavrel::testing
