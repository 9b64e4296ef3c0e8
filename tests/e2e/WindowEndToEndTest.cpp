// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CaptureAnalysis.h"
#include "ChildProcess.h"
#include "EngineStream.h"
#include "MonitorCapture.h"
#include "PrivateSoundServer.h"
#include "ProgramWindow.h"
#include "SilentSoundServer.h"
#include "TemporaryDirectory.h"
#include "XvfbDisplay.h"
#include "synthesis/PcmFormat.h"

namespace tavrel::testing {
namespace {

using namespace std::chrono_literals;

// Points of the client area inside each input, from the form's layout.
struct Point {
    int x;
    int y;
};
constexpr Point RefPitchField{30, 34};
constexpr Point NoteField{110, 34};
constexpr Point OctaveField{110, 74};
constexpr Point SecondsField{30, 114};
constexpr Point PlayButton{40, 76};

// The real program on a private X display and a private sound server of each kind.
class WindowEndToEndTest : public ::testing::TestWithParam<SoundServerKind> {
protected:
    void SetUp() override {
        program_ = std::make_unique<ChildProcess>(std::vector<std::string>{TAVREL_PROGRAM_PATH},
                                                  Environment{}, folder_ / "tavrel.log");
        window_ = std::make_unique<ProgramWindow>(ProgramWindow::Find("PCMTavrel", 10s));
    }

    // Presses Play and records until the sound of `seconds` has surely ended.
    std::vector<std::int16_t> PlayAndListen(int seconds) {
        MonitorCapture capture(sound_);
        window_->Click(PlayButton.x, PlayButton.y);
        std::this_thread::sleep_for(std::chrono::seconds(seconds) + 700ms);
        return capture.Stop();
    }

    // What the program wrote to its standard output and error.
    std::vector<std::string> LogLines() const {
        std::vector<std::string> lines;
        std::ifstream log(folder_ / "tavrel.log");
        for (std::string line; std::getline(log, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    PrivateSoundServer sound_{GetParam()};
    XvfbDisplay display_;
    const TemporaryDirectory folder_;  // the program's log
    std::unique_ptr<ChildProcess> program_;
    std::unique_ptr<ProgramWindow> window_;
};

TEST_P(WindowEndToEndTest, OpensCentredAtItsDesignedSize) {
    const WindowGeometry geometry = window_->Geometry();
    EXPECT_EQ(geometry.width, 162);
    EXPECT_EQ(geometry.height, 155);
    EXPECT_EQ(geometry.x, (XvfbDisplay::ScreenWidth - 162) / 2);
    EXPECT_EQ(geometry.y, (XvfbDisplay::ScreenHeight - 155) / 2);
}

TEST_P(WindowEndToEndTest, PlaysExactlyWhatItShowsAndTheSameAgain) {
    window_->TypeInto(RefPitchField.x, RefPitchField.y, "430");
    window_->TypeInto(NoteField.x, NoteField.y, "D");
    window_->TypeInto(OctaveField.x, OctaveField.y, "6");
    window_->TypeInto(SecondsField.x, SecondsField.y, "1");
    const auto expected = EngineStream(ToneSettings{430, 2, 6, 1});

    MonitorCapture capture(sound_);
    window_->Click(PlayButton.x, PlayButton.y);
    std::this_thread::sleep_for(300ms);
    // Play is locked while the tone sounds: a second click must not start another one.
    window_->Click(PlayButton.x, PlayButton.y);
    std::this_thread::sleep_for(1500ms);
    EXPECT_TRUE(HeardExactly(capture.Stop(), expected));

    EXPECT_TRUE(HeardExactly(PlayAndListen(1), expected));
}

// A restart of the sound service while the window is idle: the window notices, says why on
// standard error, and the next Play is heard whole.
TEST_P(WindowEndToEndTest, RestartWhileIdleLeavesOnePlayEnough) {
    window_->TypeInto(SecondsField.x, SecondsField.y, "1");
    const auto expected = EngineStream(ToneSettings{442, 9, 4, 1});
    EXPECT_TRUE(HeardExactly(PlayAndListen(1), expected)) << "before the restart";

    sound_.Restart();
    std::this_thread::sleep_for(1s);
    EXPECT_TRUE(HeardExactly(PlayAndListen(1), expected)) << "after the restart";
    EXPECT_THAT(LogLines(), ::testing::Contains("tavrel: sound output: Connection terminated (" +
                                                sound_.Address() + ")"));
}

TEST_P(WindowEndToEndTest, ClosingDuringAPlaybackEndsSoundAndProgramAtOnce) {
    MonitorCapture capture(sound_);
    window_->Click(PlayButton.x, PlayButton.y);  // the preset ten seconds
    std::this_thread::sleep_for(500ms);
    window_->RequestClose();
    program_->WaitForExit(5s);
    EXPECT_FALSE(program_->Running());
    std::this_thread::sleep_for(300ms);
    const std::size_t heard = TrimSilence(capture.Stop()).size();
    EXPECT_GT(heard, 0u);
    EXPECT_LT(heard, static_cast<std::size_t>(2 * SampleRate)) << "the sound went on after closing";
}

INSTANTIATE_TEST_SUITE_P(Servers, WindowEndToEndTest, ::testing::ValuesIn(SoundServerKinds),
                         ::testing::PrintToStringParamName());

// The device opens on a thread of its own: with a server that takes the connection and never
// answers, the window still appears at once, takes a Play, and closes when asked.
TEST(WindowWithoutAnsweringServerTest, AppearsAtOnceAndStaysLive) {
    SilentSoundServer server;
    XvfbDisplay display;
    const TemporaryDirectory folder;
    ChildProcess program({TAVREL_PROGRAM_PATH}, {}, folder / "tavrel.log");
    // The open waits 2 s for this server; a window that waited with it would come later.
    const ProgramWindow window = ProgramWindow::Find("PCMTavrel", 1500ms);
    window.Click(PlayButton.x, PlayButton.y);
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(program.Running());
    window.RequestClose();
    program.WaitForExit(5s);
    EXPECT_FALSE(program.Running());
}

}  // namespace
}  // namespace tavrel::testing
