// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace tavrel::ui {

// The form's labels are as wide as their Japanese texts. Where a translation is longer, the label
// keeps its left edge and grows to the right, into the room the form leaves beside it, so that
// its text is not cut off; it never shrinks.
void WidenLabelsToTheirTexts(QWidget& form);

}  // namespace tavrel::ui
