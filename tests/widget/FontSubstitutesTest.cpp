// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>

#include "platform/controls/FontSubstitutes.h"

using namespace Qt::StringLiterals;

namespace {

// Needs the run-time font package fonts-ipafont-gothic.
TEST(FontSubstitutes, DrawTheWindowsFontWithAnInstalledProportionalGothic) {
    tavrel::controls::RegisterFontSubstitutes();
    QFont font(u"ＭＳ Ｐゴシック"_s);
    font.setPixelSize(12);
    const QString drawnWith = QFontInfo(font).family();
    EXPECT_TRUE(drawnWith == u"MS PGothic"_s || drawnWith == u"IPAPGothic"_s ||
                drawnWith == u"IPA Pゴシック"_s)
        << drawnWith.toStdString();
}

}  // namespace
