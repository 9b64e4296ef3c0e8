// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <string_view>

namespace tavrel::ui {

// What the status line shows for a text of the playback's: its failure texts in the window's
// language, anything else (the frequency) as it is.
QString StatusText(std::string_view text);

}  // namespace tavrel::ui
