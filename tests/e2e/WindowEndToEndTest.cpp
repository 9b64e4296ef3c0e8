// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "CaptureAnalysis.h"
#include "ChildProcess.h"
#include "EngineStream.h"
#include "FormPoints.h"
#include "MonitorCapture.h"
#include "PollUntil.h"
#include "PrivateSoundServer.h"
#include "ProgramWindow.h"
#include "SilentSoundServer.h"
#include "SinkOutputCapture.h"
#include "TemporaryDirectory.h"
#include "XvfbDisplay.h"
#include "synthesis/PcmFormat.h"

namespace tavrel::testing {
namespace {

using namespace std::chrono_literals;

// The real program on a private X display and a private sound server of each kind.
class WindowEndToEndTest : public ::testing::TestWithParam<SoundServerKind> {
protected:
    void SetUp() override { StartProgram(); }

    void StartProgram() {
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

// The tuning menu, worked as a user works it, and heard at the sink's own output. The sink that
// records is there before the program starts, so that its output opens on it.
class WindowTuningMenuTest : public WindowEndToEndTest {
protected:
    void SetUp() override {
        // On PulseAudio the capture is the monitor's recording, which comes in pieces of its
        // latency: small ones, so that the capture is never far behind what the sink plays.
        capture_ = std::make_unique<SinkOutputCapture>(sound_, CapturedSink::Default, 10ms);
        StartProgram();
    }

    // Samples of silence between two playbacks, and more than a tone's own zero crossings.
    static constexpr std::size_t PlaybackGap = 100;

    // How the menu is opened: by a right-click on the window, or from the keyboard, which has
    // been left in the seconds.
    enum class Opening { RightClick, ShiftF10 };
    // The submenus in the order the menu shows them, and an item by its place in its submenu:
    // what a user counts off with the arrow keys.
    enum class Submenu { Temperament, Tonic, RefPitch };
    struct Item {
        Submenu In;
        int Place;
    };
    // After equal temperament, Pythagorean, just intonation and the two meantones.
    static constexpr Item WerckmeisterIII{Submenu::Temperament, 5};
    static constexpr Item Baroque415{Submenu::RefPitch, 1};  // after 392 Hz

    // Opens the menu, goes down to the submenu and into it, down to the item, and takes it.
    void Pick(Opening opening, Item item) {
        if (opening == Opening::RightClick) {
            window_->Click(Background.x, Background.y, MouseButton::Right);
        } else {
            window_->PressKeys({"shift+F10"});
        }
        ASSERT_TRUE(window_->Await(Popup::Shown, 3s)) << "the menu did not open";
        std::vector<std::string> keys(static_cast<std::size_t>(item.In) + 1, "Down");
        keys.emplace_back("Right");
        keys.insert(keys.end(), static_cast<std::size_t>(item.Place), "Down");
        keys.emplace_back("Return");
        window_->PressKeys(keys);
        ASSERT_TRUE(window_->Await(Popup::Gone, 3s)) << "the menu did not close";
    }

    std::unique_ptr<SinkOutputCapture> capture_;
};

// Both ways into the menu, the pointer's and the keyboard's, tune what plays. E stands a pure
// fifth below A in Werckmeister III, so at A = 415 it sounds at 311.25 Hz exactly.
TEST_P(WindowTuningMenuTest, TunesWhatPlays) {
    window_->TypeInto(NoteField.x, NoteField.y, "E");
    window_->TypeInto(SecondsField.x, SecondsField.y, "1");
    ASSERT_NO_FATAL_FAILURE(Pick(Opening::RightClick, WerckmeisterIII));
    const std::string tuned = "PCMTavrel – Werckmeister III";
    EXPECT_TRUE(PollUntil([&] { return window_->Title() == tuned; }, 3s, 20ms)) << window_->Title();
    ASSERT_NO_FATAL_FAILURE(Pick(Opening::ShiftF10, Baroque415));
    window_->Click(PlayButton.x, PlayButton.y);
    std::this_thread::sleep_for(1700ms);
    EXPECT_TRUE(HeardExactly(capture_->Stop(), EngineStream(Tone{311.25L, 1})));
}

// Escape a second into the preset ten seconds silences the tone within 50 ms of the key, and gives
// the inputs back: a second Play, of one second, is heard whole.
TEST_P(WindowTuningMenuTest, EscapeSilencesAtOnceAndTheNextPlayIsWhole) {
    window_->Click(PlayButton.x, PlayButton.y);
    std::this_thread::sleep_for(1s);
    window_->PressKeys({"Escape"}, 0ms);
    // The key is with the X server once xdotool has returned, and the capture then holds what the
    // sink had put out by that moment: on PipeWire every quantum it has written (1024 samples,
    // 23 ms, the grain at which the end shows there), on PulseAudio up to one recording latency
    // less, which only makes the bound below stricter.
    const std::size_t atKey = capture_->SamplesSoFar();
    std::this_thread::sleep_for(300ms);
    window_->TypeInto(SecondsField.x, SecondsField.y, "1");
    window_->Click(PlayButton.x, PlayButton.y);
    std::this_thread::sleep_for(1700ms);
    const std::vector<std::int16_t> captured = capture_->Stop();

    const auto sounds = SoundsBetweenSilences(captured, PlaybackGap);
    ASSERT_EQ(sounds.size(), 2u) << "the stopped tone and the next one";
    const std::vector<std::int16_t> stopped = EngineStream(ToneSettings{442, 9, 4, 10});
    EXPECT_TRUE(std::ranges::equal(sounds[0], std::span(stopped).first(sounds[0].size())));
    const auto stoppedEnd =
        static_cast<std::size_t>(sounds[0].data() + sounds[0].size() - captured.data());
    constexpr std::size_t MostAfterKey = SampleRate * 50 / 1000;
    EXPECT_LE(stoppedEnd, atKey + MostAfterKey)
        << "the tone went on for "
        << (static_cast<double>(stoppedEnd) - static_cast<double>(atKey)) * 1000 / SampleRate
        << " ms after the key";
    EXPECT_TRUE(HeardExactly(std::span(captured).subspan(stoppedEnd),
                             EngineStream(ToneSettings{442, 9, 4, 1})));
}

INSTANTIATE_TEST_SUITE_P(Servers, WindowTuningMenuTest, ::testing::ValuesIn(SoundServerKinds),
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
