// SPDX-License-Identifier: MIT
#include "platform/controls/FontSubstitutes.h"

#include <QFont>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace tavrel::controls {

void RegisterFontSubstitutes() {
    // fonts-ipafont-gothic names its proportional face both in Latin and in Japanese.
    QFont::insertSubstitutions(u"ＭＳ Ｐゴシック"_s, {u"MS PGothic"_s, u"IPAPGothic"_s,
                                                      u"IPA Pゴシック"_s, u"Noto Sans CJK JP"_s});
}

}  // namespace tavrel::controls
