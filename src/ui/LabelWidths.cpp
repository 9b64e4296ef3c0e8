// SPDX-License-Identifier: MIT
#include "ui/LabelWidths.h"

#include <QLabel>
#include <algorithm>

namespace tavrel::ui {

void WidenLabelsToTheirTexts(QWidget& form) {
    for (QLabel* label : form.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        // Only plain labels: the status line is a label too, but spans the window already.
        if (label->metaObject() != &QLabel::staticMetaObject) {
            continue;
        }
        const int textWidth = label->fontMetrics().horizontalAdvance(label->text());
        label->resize(std::max(label->width(), textWidth), label->height());
    }
}

}  // namespace tavrel::ui
