// SPDX-License-Identifier: MIT
#include "cli/ProgressLine.h"

#include <unistd.h>

#include <cstdio>

namespace tavrel::cli {
namespace {

constexpr auto UpdateInterval = std::chrono::milliseconds(250);
constexpr char ClearLine[] = "\r\033[K";

}  // namespace

ProgressLine::ProgressLine(int descriptor)
    : descriptor_(descriptor),
      enabled_(::isatty(descriptor) == 1),
      nextUpdate_(std::chrono::steady_clock::now() + UpdateInterval) {}

ProgressLine::~ProgressLine() {
    if (shown_) {
        Put(ClearLine, sizeof ClearLine - 1);
    }
}

// A short render finishes before the first update is due and so never shows a line at all.
void ProgressLine::Show(std::int64_t done, std::int64_t total) {
    const auto now = std::chrono::steady_clock::now();
    if (!enabled_ || now < nextUpdate_ || total <= 0) {
        return;
    }
    nextUpdate_ = now + UpdateInterval;
    char text[32];
    const int length = std::snprintf(text, sizeof text, "\rrendering %3lld%%",
                                     static_cast<long long>(done * 100 / total));
    Put(text, static_cast<std::size_t>(length));
    shown_ = true;
}

void ProgressLine::Put(const char* text, std::size_t length) const {
    // Progress is a courtesy: a terminal that refuses it must not stop the render.
    [[maybe_unused]] const ssize_t ignored = ::write(descriptor_, text, length);
}

}  // namespace tavrel::cli
