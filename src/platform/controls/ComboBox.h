// SPDX-License-Identifier: MIT
#pragma once

#include <QComboBox>

namespace tavrel::controls {

// An editable drop-down list whose current index always tells what the text says: the item whose
// text the field holds exactly (ignoring case), or -1 when the typed text names no item. Typed
// text is never added to the list.
class ComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit ComboBox(QWidget* parent = nullptr);

signals:
    // Every selection by the user and every typed change of the text.
    void changed();

private:
    void followTypedText(const QString& typed);
};

}  // namespace tavrel::controls
