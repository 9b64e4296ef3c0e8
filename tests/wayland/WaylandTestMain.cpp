// SPDX-License-Identifier: MIT
// The main of the wayland tier: the tests' one QApplication runs on Qt's Wayland platform, on a
// compositor of their own that it starts first.

#include <gtest/gtest.h>

#include <QApplication>

#include "ScopedEnvironmentVariable.h"
#include "WestonCompositor.h"
#include "platform/controls/FontSubstitutes.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests, as the build does to find them, needs no compositor.
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    const tavrel::testing::WestonCompositor compositor;
    const tavrel::testing::ScopedEnvironmentVariable platform("QT_QPA_PLATFORM", "wayland");
    // A headless compositor has no seat, and Qt's Wayland input method then crashes on the first
    // key a text field takes: the tests type without one, as a desktop's seat is not theirs.
    const tavrel::testing::ScopedEnvironmentVariable inputMethod("QT_IM_MODULE", "none");
    QApplication application(argc, argv);
    tavrel::controls::RegisterFontSubstitutes();
    return RUN_ALL_TESTS();
}
