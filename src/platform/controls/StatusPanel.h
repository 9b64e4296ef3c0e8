// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

namespace tavrel::controls {

// The window's status line: a sunken panel of text. Assistive technology sees it as a status bar,
// and each new text as a change of its name, so a screen reader can speak the new frequency.
class StatusPanel : public QLabel {
    Q_OBJECT

public:
    explicit StatusPanel(QWidget* parent = nullptr);
};

}  // namespace tavrel::controls
