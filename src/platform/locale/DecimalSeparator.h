// SPDX-License-Identifier: MIT
#pragma once

namespace tavrel {

// The decimal separator of the user's numeric locale (LC_ALL, LC_NUMERIC, LANG), as the window
// shows it; '.' when the locale's separator is not a single ASCII character.
char SystemDecimalSeparator();

}  // namespace tavrel
