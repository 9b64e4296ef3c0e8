// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "CaptureAnalysis.h"
#include "EngineStream.h"
#include "MonitorCapture.h"
#include "PrivateSoundServer.h"
#include "synthesis/PcmFormat.h"
#include "ui/Unit1.h"

using namespace Qt::StringLiterals;

namespace tavrel::testing {
namespace {

constexpr QSize ClientSize(162, 155);
constexpr int WaitTimeout = 15'000;  // milliseconds: a playback of the test's longest tone

// The real window, natively on the compositor, playing to a private sound server of each kind.
// Input comes from Qt's test functions: a headless compositor has no seat to type on.
class WindowOnWaylandTest : public ::testing::TestWithParam<SoundServerKind> {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), u"wayland"_s);
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_)) << "the compositor never showed it";
    }

    QWidget* Input(const char* name) {
        return window_.findChild<QWidget*>(QString::fromLatin1(name));
    }
    void Type(const char* name, const QString& text) {
        auto* edit = Input(name)->findChild<QLineEdit*>();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    PrivateSoundServer sound_{GetParam()};
    TForm1 window_;  // after the server: its device opens there
};

TEST_P(WindowOnWaylandTest, AppearsAtItsFixedSizeAndPlaysWhatItShowsWhole) {
    EXPECT_EQ(window_.size(), ClientSize);
    // A fixed size reaches the compositor as equal least and greatest sizes.
    EXPECT_EQ(window_.windowHandle()->minimumSize(), ClientSize);
    EXPECT_EQ(window_.windowHandle()->maximumSize(), ClientSize);

    Type("SpinEdit1", u"430"_s);
    Type("ComboBox1", u"D"_s);
    Type("ComboBox2", u"6"_s);
    Type("SpinEdit2", u"1"_s);
    MonitorCapture capture(sound_);
    QTest::mouseClick(Input("Button1"), Qt::LeftButton);
    ASSERT_FALSE(Input("Button1")->isEnabled()) << "Play did not start a playback";
    ASSERT_TRUE(QTest::qWaitFor([this] { return Input("Button1")->isEnabled(); }, WaitTimeout));
    EXPECT_TRUE(HeardExactly(capture.Stop(), EngineStream(ToneSettings{430, 2, 6, 1})));
}

TEST_P(WindowOnWaylandTest, ClosingDuringAPlaybackEndsItsSoundAtOnce) {
    MonitorCapture capture(sound_);
    QTest::mouseClick(Input("Button1"), Qt::LeftButton);  // the preset ten seconds
    QTest::qWait(500);
    EXPECT_TRUE(window_.close());
    EXPECT_FALSE(window_.isVisible());
    QTest::qWait(300);
    const std::size_t heard = TrimSilence(capture.Stop()).size();
    EXPECT_GT(heard, 0u);
    EXPECT_LT(heard, static_cast<std::size_t>(2 * SampleRate)) << "the sound went on after closing";
}

INSTANTIATE_TEST_SUITE_P(Servers, WindowOnWaylandTest, ::testing::ValuesIn(SoundServerKinds),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace tavrel::testing
