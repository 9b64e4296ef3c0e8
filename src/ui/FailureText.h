// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "playback/Failure.h"

namespace tavrel::ui {

// What the status line shows when a playback failed, in the window's language. The device's own
// account of the trouble is not shown here: the device has told it on standard error already.
QString FailureText(Failure::Kind failure);

}  // namespace tavrel::ui
