// SPDX-License-Identifier: MIT
#include "res/MainIcon.h"

#include <QString>

#include "res/IconSizes.h"

namespace tavrel {

QIcon MainIcon() {
    QIcon icon;
    for (const int size : IconSizes) {
        icon.addFile(QStringLiteral(":/MAINICON/%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

}  // namespace tavrel
