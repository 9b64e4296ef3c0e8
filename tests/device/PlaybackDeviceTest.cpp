#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "CaptureAnalysis.h"
#include "FixtureTable.h"
#include "HeadlessPlayer.h"
#include "MonitorCapture.h"
#include "Pitch.h"
#include "PrivateSoundServer.h"
#include "RecordingWindow.h"

namespace tavrel {
namespace {

using Clock = std::chrono::steady_clock;
using testing::RecordingWindow;
using testing::SoundServerKind;

std::vector<std::int16_t> EngineStream(const ToneSettings& settings) {
    const long double frequency =
        ComputeFrequency(settings.RefPitch, settings.NoteIndex, settings.OctaveIndex);
    std::vector<std::int16_t> stream;
    for (std::uint32_t n = 1; n <= static_cast<std::uint32_t>(settings.Seconds * SampleRate); ++n) {
        stream.push_back(SampleValue(frequency, n));
    }
    return stream;
}

bool NeverStop() {
    return false;
}

// Playbacks through a real sound server of each kind, heard at its null sink.
class PlaybackDeviceTest
    : public ::testing::TestWithParam<std::tuple<SoundServerKind, ToneSettings>> {
protected:
    testing::PrivateSoundServer server{std::get<SoundServerKind>(GetParam())};
};

TEST_P(PlaybackDeviceTest, TheSinkHearsExactlyTheEnginesStream) {
    RecordingWindow window;
    window.Settings = std::get<ToneSettings>(GetParam());
    testing::MonitorCapture capture(server);
    cli::HeadlessPlayer player(window);

    const auto started = Clock::now();
    ASSERT_TRUE(player.Play(NeverStop));
    const auto playedFor = Clock::now() - started;
    const std::vector<std::int16_t> captured = capture.Stop();

    EXPECT_EQ(window.Statuses.back(),
              FrequencyText(ComputeFrequency(window.Settings.RefPitch, window.Settings.NoteIndex,
                                             window.Settings.OctaveIndex),
                            ','));
    EXPECT_TRUE(window.InputsEnabled());
    // The end comes once the sound has been heard, and not long after.
    EXPECT_GE(playedFor, std::chrono::seconds(window.Settings.Seconds));
    EXPECT_LT(playedFor, std::chrono::seconds(window.Settings.Seconds + 1));

    // The stream may end on a zero sample, so what is heard is found inside the capture, and
    // everything around it must be silence.
    const auto expected = EngineStream(window.Settings);
    EXPECT_TRUE(testing::Find(captured, expected).has_value());
    EXPECT_EQ(testing::TrimSilence(captured).size(), testing::TrimSilence(expected).size());
}

// "PipeWire_5s"
std::string ServerAndDuration(
    const ::testing::TestParamInfo<std::tuple<SoundServerKind, ToneSettings>>& tested) {
    return std::string(testing::SoundServerName(std::get<SoundServerKind>(tested.param))) + "_" +
           std::to_string(std::get<ToneSettings>(tested.param).Seconds) + "s";
}

INSTANTIATE_TEST_SUITE_P(Durations, PlaybackDeviceTest,
                         ::testing::Combine(::testing::ValuesIn(testing::SoundServerKinds),
                                            ::testing::Values(ToneSettings{442, 9, 4, 1},
                                                              ToneSettings{433, 11, 7, 5})),
                         ServerAndDuration);

class PlaybackLostServerTest : public ::testing::TestWithParam<SoundServerKind> {};

TEST_P(PlaybackLostServerTest, EndsWithTheStoppedTextAndUnlockedInputs) {
    testing::PrivateSoundServer server(GetParam());
    RecordingWindow window;
    window.Settings.Seconds = 5;
    cli::HeadlessPlayer player(window);

    std::jthread killer([&server] {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        server.Kill();
    });
    const auto started = Clock::now();
    EXPECT_TRUE(player.Play(NeverStop));
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(3));
    EXPECT_EQ(window.Statuses.back(), Playback::OutputStoppedText);
    EXPECT_TRUE(window.InputsEnabled());
}

INSTANTIATE_TEST_SUITE_P(Servers, PlaybackLostServerTest,
                         ::testing::ValuesIn(testing::SoundServerKinds),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace tavrel
