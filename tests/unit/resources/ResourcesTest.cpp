// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include "res/IconSizes.h"
#include "res/MainIcon.h"

namespace {

TEST(MainIcon, HoldsEverySizeAsASquareImage) {
    // An icon is made of pixmaps, and those need an application, though no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "resources_test";
    char* argv[] = {name, nullptr};
    const QGuiApplication application(argc, argv);

    const QList<QSize> available = tavrel::MainIcon().availableSizes();
    for (const int size : tavrel::IconSizes) {
        SCOPED_TRACE(size);
        const QImage image(QStringLiteral(":/MAINICON/%1.png").arg(size));
        EXPECT_EQ(image.size(), QSize(size, size));
        EXPECT_TRUE(image.hasAlphaChannel()) << "the rounded corners are transparent";
        EXPECT_TRUE(available.contains(QSize(size, size)));
    }
}

}  // namespace
