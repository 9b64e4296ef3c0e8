// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "platform/controls/SpinEdit.h"

using tavrel::controls::SpinEdit;

using namespace Qt::StringLiterals;

namespace {

// A reference-pitch field as the window has it: 410..450.
class SpinEditTest : public testing::Test {
protected:
    SpinEditTest() {
        spin.setMinimum(410);
        spin.setMaximum(450);
        spin.setValue(442);
    }

    QLineEdit& edit() { return *spin.findChild<QLineEdit*>(); }
    void setText(const QString& text) {
        edit().setText(text);
        edit().end(false);
    }
    void loseFocus() {
        QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&spin, &focusOut);
    }

    SpinEdit spin;
};

TEST_F(SpinEditTest, ValueIsTheIntegerInTheTextOrTheMinimum) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"442", 442}, {"44", 44}, {"999", 999}, {"-5", -5},   {"+420", 420},
        {"abc", 410}, {"", 410},  {"-", 410},   {"4.5", 410}, {"99999999999", 410},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        setText(QString::fromLatin1(c.text));
        EXPECT_EQ(spin.value(), c.value);
    }
}

TEST_F(SpinEditTest, AcceptsDigitsSignsAndTheLocalesDecimalSeparatorOnly) {
    const struct {
        QLocale::Language language;
        char key;
        const char* text;
    } cases[] = {
        {QLocale::English, '0', "440"}, {QLocale::English, '+', "44+"},
        {QLocale::English, '-', "44-"}, {QLocale::English, '.', "44."},
        {QLocale::English, ',', "44"},  {QLocale::German, ',', "44,"},
        {QLocale::German, '.', "44"},   {QLocale::English, 'a', "44"},
        {QLocale::English, ' ', "44"},  {QLocale::English, 'e', "44"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << QLocale::languageToString(c.language).toStdString()
                                        << " '" << c.key << "'");
        spin.setLocale(QLocale(c.language));
        setText(u"44"_s);
        QTest::keyClick(&spin, c.key);
        EXPECT_EQ(edit().text(), QString::fromLatin1(c.text));
    }
}

TEST_F(SpinEditTest, SwallowsEnterSoThatTheDialogNeverSeesIt) {
    struct KeyCounter : QWidget {
        int presses = 0;
        void keyPressEvent(QKeyEvent*) override { ++presses; }
    } parent;
    spin.setParent(&parent);
    setText(u"44"_s);
    QSignalSpy changed(&spin, &SpinEdit::changed);

    QTest::keyClick(&spin, Qt::Key_Return);
    QTest::keyClick(&spin, Qt::Key_Enter);

    EXPECT_EQ(parent.presses, 0);
    EXPECT_EQ(edit().text(), u"44"_s);
    EXPECT_EQ(changed.count(), 0);
    spin.setParent(nullptr);
}

TEST_F(SpinEditTest, ArrowKeysStepByOneWithinTheRange) {
    const struct {
        int start;
        Qt::Key key;
        int presses;
        int value;
    } cases[] = {
        {442, Qt::Key_Up, 1, 443},   {449, Qt::Key_Up, 3, 450},   {450, Qt::Key_Up, 1, 450},
        {442, Qt::Key_Down, 2, 440}, {411, Qt::Key_Down, 3, 410},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " key " << c.key << " x" << c.presses);
        spin.setValue(c.start);
        for (int i = 0; i < c.presses; ++i) {
            QTest::keyClick(&spin, c.key);
        }
        EXPECT_EQ(spin.value(), c.value);
    }
}

TEST_F(SpinEditTest, StepsFromAnOutOfRangeTextLandInTheRange) {
    setText(u"44"_s);
    spin.stepBy(1);
    EXPECT_EQ(spin.value(), 410);
    setText(u"999"_s);
    spin.stepBy(-1);
    EXPECT_EQ(spin.value(), 450);
}

TEST_F(SpinEditTest, ClampsTheTextWhenItLosesTheFocus) {
    const struct {
        const char* typed;
        const char* text;
    } cases[] = {
        {"44", "410"}, {"999", "450"}, {"430", "430"}, {"", "410"}, {"-", "410"}, {"+420", "420"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        setText(QString::fromLatin1(c.typed));
        loseFocus();
        EXPECT_EQ(edit().text(), QString::fromLatin1(c.text));
    }
}

TEST_F(SpinEditTest, SetValueKeepsToTheRange) {
    spin.setValue(500);
    EXPECT_EQ(spin.value(), 450);
    spin.setValue(0);
    EXPECT_EQ(spin.value(), 410);
}

TEST_F(SpinEditTest, SignalsEveryChangeOfTheText) {
    QSignalSpy changed(&spin, &SpinEdit::changed);
    edit().selectAll();

    QTest::keyClicks(&spin, u"44"_s);
    EXPECT_EQ(changed.count(), 2) << "one per typed character, out of range included";

    QTest::keyClick(&spin, 'x');
    EXPECT_EQ(changed.count(), 2) << "a refused key changes nothing";

    loseFocus();
    EXPECT_EQ(changed.count(), 3) << "clamping to 410 is a change";

    spin.setValue(410);
    EXPECT_EQ(changed.count(), 3) << "the same value is no change";

    spin.setValue(420);
    QTest::keyClick(&spin, Qt::Key_Up);
    EXPECT_EQ(changed.count(), 5);
}

}  // namespace
