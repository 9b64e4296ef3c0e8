#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "FixtureTable.h"
#include "OutputDevice.h"
#include "Pitch.h"
#include "Playback.h"
#include "RecordingWindow.h"
#include "ReportQueue.h"
#include "platform/waveout/testing/TestBackend.h"

namespace tavrel {
namespace {

using Input = PlaybackWindow::Input;
using testing::RecordingWindow;
using waveout::testing::ScopedTestBackend;

// A playback on the test backend, with reports carried over the same kind of queue the render
// tool uses and handled only when the test delivers them, as the main thread would.
class PlaybackTest : public ::testing::Test {
protected:
    void SetUp() override { device.SetUp(); }

    // Every report of the test backend is made inside the call that played or reset, on this
    // thread; only the end of an open comes from the device's opening thread, so that one is
    // waited for.
    void Deliver() {
        while (device.IsOpening()) {
            const auto report = reports.Take(std::chrono::seconds(10));
            ASSERT_TRUE(report.has_value()) << "the open never ended";
            playback.OnDeviceReport(*report);
        }
        while (const auto report = reports.Take(std::chrono::milliseconds(0))) {
            playback.OnDeviceReport(*report);
        }
    }
    void Start() {
        playback.StartPlayback();
        Deliver();
    }
    void PlayNext() {
        ASSERT_TRUE(backend.PlayNext());
        Deliver();
    }
    void PlayToTheEnd() {
        while (backend.PlayNext()) {
            Deliver();
        }
    }
    std::vector<std::int16_t> EngineStream(std::int32_t seconds) const {
        const long double frequency = ComputeFrequency(
            window.Settings.RefPitch, window.Settings.NoteIndex, window.Settings.OctaveIndex);
        std::vector<std::int16_t> stream;
        for (std::uint32_t n = 1; n <= static_cast<std::uint32_t>(seconds * SampleRate); ++n) {
            stream.push_back(SampleValue(frequency, n));
        }
        return stream;
    }

    ScopedTestBackend backend;
    RecordingWindow window;
    ToneSynthesis tone;
    audio::ReportQueue reports;
    audio::OutputDevice device{tone.Samples,
                               [this](const audio::DeviceReport& report) { reports.Post(report); }};
    Playback playback{window, device, tone};
};

TEST_F(PlaybackTest, OneSecondRunsFourBuffersAndEndsWithHeaderTwo) {
    Start();
    EXPECT_EQ(playback.TotalBuffers, 4);
    EXPECT_EQ(playback.QueuedBuffers, 2);
    EXPECT_EQ(backend.QueuedCount(), 2u);

    struct Step {
        std::int16_t queuedAfter;
        std::size_t writesAfter;
        Playback::State state;
    };
    const Step course[] = {
        {3, 3, Playback::State::Playing},  // header 1 done: refilled and queued
        {4, 4, Playback::State::Playing},  // header 2 done: refilled and queued
        {4, 4, Playback::State::Playing},  // header 1 done after the last refill: nothing
        {4, 4, Playback::State::Idle},     // header 2 done: the sound has ended
    };
    for (const Step& step : course) {
        EXPECT_FALSE(window.InputsEnabled());
        PlayNext();
        EXPECT_EQ(playback.QueuedBuffers, step.queuedAfter);
        EXPECT_EQ(backend.WriteCount(), step.writesAfter);
        EXPECT_EQ(playback.CurrentState(), step.state);
    }
    EXPECT_TRUE(window.InputsEnabled());
    EXPECT_EQ(backend.QueuedCount(), 0u);
    EXPECT_EQ(backend.Played(), EngineStream(1));
    EXPECT_EQ(window.Statuses, std::vector<std::string>{"442,000000000000(Hz)"});
}

TEST_F(PlaybackTest, InputsAreLockedAndUnlockedInOrder) {
    Start();
    PlayToTheEnd();
    const std::vector<std::pair<Input, bool>> expected = {
        {Input::Button1, false},   {Input::SpinEdit1, false}, {Input::SpinEdit2, false},
        {Input::ComboBox1, false}, {Input::ComboBox2, false}, {Input::Button1, true},
        {Input::SpinEdit1, true},  {Input::SpinEdit2, true},  {Input::ComboBox1, true},
        {Input::ComboBox2, true}};
    EXPECT_EQ(window.InputChanges, expected);
}

TEST_F(PlaybackTest, PlayingAgainGivesTheSameSoundFromItsFirstSample) {
    window.Settings = {433, 11, 7, 1};
    Start();
    PlayToTheEnd();
    Start();
    PlayToTheEnd();
    const auto once = EngineStream(1);
    auto twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(backend.Played(), twice);
}

TEST_F(PlaybackTest, DurationIsTakenWithinItsRange) {
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {0, 4}, {-7, 4}, {1, 4}, {3600, 14400}, {3601, 14400}, {100000, 14400}};
    for (const auto& [seconds, buffers] : cases) {
        window.Settings.Seconds = seconds;
        Playback attempt(window, device, tone);
        attempt.StartPlayback();
        EXPECT_EQ(attempt.TotalBuffers, buffers) << seconds;
        attempt.Close();
        Deliver();
        device.SetUp();
    }
}

TEST_F(PlaybackTest, LongestPlaybackEndsOnItsLastSample) {
    if (!testing::HasExtendedPrecision()) {
        GTEST_SKIP() << "samples are defined in 80-bit extended precision";
    }
    window.Settings.Seconds = 3600;
    Start();
    PlayToTheEnd();
    EXPECT_EQ(playback.CurrentState(), Playback::State::Idle);
    EXPECT_EQ(playback.QueuedBuffers, 14400);
    EXPECT_EQ(tone.SampleCounter, 158'760'001u);
    EXPECT_EQ(backend.Played().size(), 158'760'000u);
    EXPECT_EQ(backend.Played().back(), 0);
}

TEST_F(PlaybackTest, ClosingDropsLateReportsAndUnlocksNothing) {
    Start();
    PlayNext();
    playback.Close();
    Deliver();
    EXPECT_EQ(playback.CurrentState(), Playback::State::Closing);
    EXPECT_EQ(backend.WriteCount(), 3u);
    EXPECT_EQ(backend.QueuedCount(), 0u);
    EXPECT_FALSE(backend.IsOpen());
    EXPECT_FALSE(window.InputsEnabled());
}

TEST_F(PlaybackTest, ClosingWhileIdleReleasesTheDevice) {
    playback.Close();
    EXPECT_FALSE(backend.IsOpen());
    EXPECT_TRUE(window.InputChanges.empty());
}

struct FailureCase {
    const char* name;
    void (*Arrange)(ScopedTestBackend&, audio::OutputDevice&);
    int buffersPlayedBeforeFailure;
    std::string_view status;

    friend void PrintTo(const FailureCase& failure, std::ostream* out) { *out << failure.name; }
};

class PlaybackFailureTest : public PlaybackTest,
                            public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PlaybackFailureTest, EndsAtOnceWithInputsUnlockedAndTheReasonShown) {
    const FailureCase& failure = GetParam();
    failure.Arrange(backend, device);
    window.Settings.Seconds = 2;
    Start();
    for (int played = 0; played < failure.buffersPlayedBeforeFailure; ++played) {
        PlayNext();
    }
    if (playback.CurrentState() == Playback::State::Playing) {
        backend.Fail();
        Deliver();
    }
    EXPECT_EQ(playback.CurrentState(), Playback::State::Idle);
    EXPECT_TRUE(window.InputsEnabled());
    EXPECT_EQ(window.Statuses.back(), failure.status);
    EXPECT_EQ(backend.QueuedCount(), 0u);

    // Once the output is back, the next Play opens it again and sounds in full.
    backend.RefuseOpen(false);
    backend.RefuseWrites(false);
    window.Statuses.clear();
    Start();
    PlayToTheEnd();
    EXPECT_EQ(window.Statuses, std::vector<std::string>{"442,000000000000(Hz)"});
    EXPECT_EQ(playback.CurrentState(), Playback::State::Idle);
    EXPECT_TRUE(window.InputsEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, PlaybackFailureTest,
    ::testing::Values(FailureCase{"NeverOpened",
                                  [](ScopedTestBackend& backend, audio::OutputDevice& device) {
                                      device.StopDevice();
                                      backend.RefuseOpen(true);
                                      device.SetUp();
                                  },
                                  0, Playback::OutputNotOpenedText},
                      FailureCase{"WriteRefused",
                                  [](ScopedTestBackend& backend, audio::OutputDevice&) {
                                      backend.RefuseWrites(true);
                                  },
                                  0, Playback::OutputStoppedText},
                      FailureCase{"LostWhilePlaying",
                                  [](ScopedTestBackend&, audio::OutputDevice&) {}, 3,
                                  Playback::OutputStoppedText}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace tavrel
