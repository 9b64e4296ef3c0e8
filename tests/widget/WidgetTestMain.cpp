// SPDX-License-Identifier: MIT
// The main of the widget tests: Qt widgets need a QApplication, and the tests run without a
// display.

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
