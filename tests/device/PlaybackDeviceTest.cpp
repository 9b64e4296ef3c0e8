#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "CaptureAnalysis.h"
#include "EngineStream.h"
#include "FixtureTable.h"
#include "HeadlessPlayer.h"
#include "MonitorCapture.h"
#include "Pitch.h"
#include "PrivatePulseServer.h"
#include "RecordingWindow.h"

namespace tavrel {
namespace {

using Clock = std::chrono::steady_clock;
using testing::RecordingWindow;

// Playbacks through a real sound server, heard at its null sink.
class PlaybackDeviceTest : public ::testing::TestWithParam<ToneSettings> {
protected:
    testing::PrivatePulseServer server;
};

TEST_P(PlaybackDeviceTest, TheSinkHearsExactlyTheEnginesStream) {
    const ToneSettings& settings = GetParam();
    RecordingWindow window;
    testing::MonitorCapture capture(server);
    cli::HeadlessPlayer player(window);

    const auto started = Clock::now();
    ASSERT_TRUE(player.Play(settings));
    const auto playedFor = Clock::now() - started;
    const std::vector<std::int16_t> captured = capture.Stop();

    EXPECT_EQ(
        window.Statuses.back(),
        FrequencyText(ComputeFrequency(settings.RefPitch, settings.NoteIndex, settings.OctaveIndex),
                      ','));
    EXPECT_TRUE(window.InputsEnabled());
    // The end comes once the sound has been heard, and not long after.
    EXPECT_GE(playedFor, std::chrono::seconds(settings.Seconds));
    EXPECT_LT(playedFor, std::chrono::seconds(settings.Seconds + 1));

    // The stream may end on a zero sample, so what is heard is found inside the capture, and
    // everything around it must be silence.
    const auto expected = testing::EngineStream(settings);
    EXPECT_TRUE(testing::Find(captured, expected).has_value());
    EXPECT_EQ(testing::TrimSilence(captured).size(), testing::TrimSilence(expected).size());
}

INSTANTIATE_TEST_SUITE_P(Durations, PlaybackDeviceTest,
                         ::testing::Values(ToneSettings{442, 9, 4, 1},
                                           ToneSettings{433, 11, 7, 5}));

TEST(PlaybackLostServerTest, EndsWithTheStoppedTextAndUnlockedInputs) {
    testing::PrivatePulseServer server;
    RecordingWindow window;
    cli::HeadlessPlayer player(window);

    std::jthread killer([&server] {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        server.Kill();
    });
    const auto started = Clock::now();
    EXPECT_TRUE(player.Play(ToneSettings{442, 9, 4, 5}));
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(3));
    EXPECT_EQ(window.Statuses.back(), Playback::OutputStoppedText);
    EXPECT_TRUE(window.InputsEnabled());
}

}  // namespace
}  // namespace tavrel
