// SPDX-License-Identifier: MIT
#pragma once

namespace tavrel::controls {

// The window's font is named after a Japanese Windows font that a Linux desktop does not have.
// Registers, for that name, the fonts drawn in its place: the original when installed, then the
// metric-compatible IPA gothic, then Noto. Call once at start-up, before the window is built.
void RegisterFontSubstitutes();

}  // namespace tavrel::controls
