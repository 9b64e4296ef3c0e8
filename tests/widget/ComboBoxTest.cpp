// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "platform/controls/ComboBox.h"

using tavrel::controls::ComboBox;

using namespace Qt::StringLiterals;

namespace {

class ComboBoxTest : public testing::Test {
protected:
    ComboBoxTest() {
        combo.addItems({u"C"_s, u"Cis/Des"_s, u"A"_s, u"B"_s});
        combo.setCurrentIndex(2);
    }

    QLineEdit& edit() { return *combo.lineEdit(); }
    void typeOver(const QString& text) {
        edit().selectAll();
        if (text.isEmpty()) {
            QTest::keyClick(&edit(), Qt::Key_Backspace);
        }
        QTest::keyClicks(&edit(), text);
    }

    ComboBox combo;
};

TEST_F(ComboBoxTest, IndexFollowsTheTypedTextAndTheTextStaysAsTyped) {
    const struct {
        const char* typed;
        int index;
    } cases[] = {
        {"B", 3},  {"b", 3}, {"Cis/Des", 1}, {"cis/des", 1}, {"Cis", -1},
        {"Q", -1}, {"", -1}, {"A ", -1},     {"A", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        typeOver(QString::fromLatin1(c.typed));
        EXPECT_EQ(combo.currentIndex(), c.index);
        EXPECT_EQ(edit().text(), QString::fromLatin1(c.typed));
    }
}

TEST_F(ComboBoxTest, SignalsOnceForEveryTypedChange) {
    QSignalSpy changed(&combo, &ComboBox::changed);
    typeOver(u"B"_s);
    EXPECT_EQ(changed.count(), 1) << "selecting the typed item is part of the same change";
    typeOver(u"Cis"_s);
    EXPECT_EQ(changed.count(), 4);
}

TEST_F(ComboBoxTest, SignalsASelectionByTheUser) {
    QSignalSpy changed(&combo, &ComboBox::changed);
    QTest::keyClick(&edit(), Qt::Key_Down);
    EXPECT_EQ(combo.currentIndex(), 3);
    EXPECT_EQ(edit().text(), u"B"_s);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(ComboBoxTest, StaysQuietWhenTheProgramSelects) {
    // The form's presets are set this way, after its connections are made.
    QSignalSpy changed(&combo, &ComboBox::changed);
    combo.setCurrentIndex(0);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(ComboBoxTest, EnterAddsNoItem) {
    typeOver(u"Q"_s);
    QTest::keyClick(&edit(), Qt::Key_Return);
    EXPECT_EQ(combo.count(), 4);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(edit().text(), u"Q"_s);
}

}  // namespace
