// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "playback/PlaybackView.h"

namespace tavrel::testing {

// A window for playbacks under test: it records what the playback does to its inputs and its
// status line.
class RecordingWindow : public PlaybackView {
public:
    std::vector<std::pair<Input, bool>> InputChanges;
    std::vector<std::string> Statuses;

    void SetInputEnabled(Input input, bool enabled) override {
        InputChanges.emplace_back(input, enabled);
    }
    void ShowStatus(std::string_view text) override { Statuses.emplace_back(text); }
    char DecimalSeparator() const override { return ','; }

    bool InputsEnabled() const { return InputChanges.empty() || InputChanges.back().second; }
};

}  // namespace tavrel::testing
