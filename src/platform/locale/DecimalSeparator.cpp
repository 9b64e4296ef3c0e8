// SPDX-License-Identifier: MIT
#include "platform/locale/DecimalSeparator.h"

#include <QLocale>
#include <QString>

namespace tavrel {

char SystemDecimalSeparator() {
    // Qt reads the locale from the environment itself, so this needs no generated glibc locales.
    const QString separator = QLocale::system().decimalPoint();
    if (separator.size() != 1 || separator.front().unicode() > 0x7f) {
        return '.';
    }
    return separator.front().toLatin1();
}

}  // namespace tavrel
