// SPDX-License-Identifier: MIT
#pragma once

// Points of the window's client area inside each input, from the form's layout (res/TForm1.ui):
// where the tests that drive the real window click and type.

namespace tavrel::testing {

struct FormPoint {
    int x;
    int y;
};

inline constexpr FormPoint RefPitchField{30, 34};
inline constexpr FormPoint NoteField{110, 34};
inline constexpr FormPoint OctaveField{110, 74};
inline constexpr FormPoint SecondsField{30, 114};
inline constexpr FormPoint PlayButton{40, 76};
// The window's background, where no control takes a right-click for itself.
inline constexpr FormPoint Background{80, 95};

}  // namespace tavrel::testing
