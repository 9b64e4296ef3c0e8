// SPDX-License-Identifier: MIT
#include "platform/locale/LibcDecimalSeparator.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>
#include <memory>
#include <type_traits>

namespace tavrel {

namespace {

// A locale object of our own, so that reading it leaves the program's global locale alone.
using LocaleObject = std::unique_ptr<std::remove_pointer_t<locale_t>, decltype(&freelocale)>;

}  // namespace

char LibcDecimalSeparator() {
    const LocaleObject numeric(newlocale(LC_NUMERIC_MASK, "", nullptr), &freelocale);
    if (!numeric) {
        return '.';
    }
    const char* separator = nl_langinfo_l(RADIXCHAR, numeric.get());
    if (std::strlen(separator) != 1 || static_cast<unsigned char>(separator[0]) > 0x7f) {
        return '.';
    }
    return separator[0];
}

}  // namespace tavrel
