// SPDX-License-Identifier: MIT
#include "cli/ProgressLine.h"

#include <unistd.h>

#include <string>

namespace tavrel::cli {
namespace {

constexpr auto UpdateInterval = std::chrono::milliseconds(250);
constexpr std::string_view ClearLine = "\r\033[K";

}  // namespace

ProgressLine::ProgressLine(int descriptor)
    : descriptor_(descriptor),
      enabled_(::isatty(descriptor) == 1),
      nextUpdate_(std::chrono::steady_clock::now() + UpdateInterval) {}

ProgressLine::~ProgressLine() {
    if (shown_) {
        Put(ClearLine);
    }
}

// Something short finishes before the first update is due and so never shows a line at all.
bool ProgressLine::Due() const {
    return enabled_ && std::chrono::steady_clock::now() >= nextUpdate_;
}

void ProgressLine::Show(std::string_view text) {
    if (!Due()) {
        return;
    }
    nextUpdate_ = std::chrono::steady_clock::now() + UpdateInterval;
    // The line is wiped first, so that a shorter text leaves nothing of a longer one behind.
    Put(std::string(ClearLine).append(text));
    shown_ = true;
}

void ProgressLine::Put(std::string_view text) const {
    // Progress is a courtesy: a terminal that refuses it must not stop the work.
    [[maybe_unused]] const ssize_t ignored = ::write(descriptor_, text.data(), text.size());
}

}  // namespace tavrel::cli
