// SPDX-License-Identifier: MIT
// A sound server restarted while the course has not yet been told that its device was lost: just
// before Play (the report is still on its way), or while the device opens. That same Play opens
// the output again, once, and is heard whole from its first sample.

#include <gtest/gtest.h>
#include <poll.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "CaptureAnalysis.h"
#include "EngineStream.h"
#include "MonitorCapture.h"
#include "PrivateSoundServer.h"
#include "RecordingWindow.h"
#include "playback/TonePlayer.h"

namespace tavrel {
namespace {

using testing::SoundServerKind;

enum class LossAt { Play, Open };

void PrintTo(LossAt at, std::ostream* out) {
    *out << (at == LossAt::Play ? "loss at Play" : "loss in the open");
}

class PlaybackLateLossTest : public ::testing::TestWithParam<std::tuple<SoundServerKind, LossAt>> {
protected:
    // Whether a report is waiting to be handed over, within a few seconds.
    bool ReportWaiting() {
        pollfd ready{player.ReportsReadyDescriptor(), POLLIN, 0};
        return poll(&ready, 1, 3000) == 1;
    }
    // Hands every report to the course until the playback has ended.
    void PlayOut() {
        while (player.Course().CurrentState() == Playback::State::Opening ||
               player.Course().CurrentState() == Playback::State::Playing) {
            player.HandOverReports(TonePlayer::Forever);
        }
    }

    static constexpr ToneSettings Settings{442, 1, 5, 1};
    testing::PrivateSoundServer server{std::get<SoundServerKind>(GetParam())};
    testing::RecordingWindow window;
    TonePlayer player{window};
    const Tone tone = testing::EqualTone(Settings);
};

TEST_P(PlaybackLateLossTest, ThatPlayReopensAndIsHeardWhole) {
    if (std::get<LossAt>(GetParam()) == LossAt::Play) {
        player.StartPlayback(tone);
        PlayOut();
        server.Restart();
        ASSERT_TRUE(ReportWaiting()) << "the loss was not noticed";
        player.StartPlayback(tone);
    } else {
        player.StartPlayback(tone);
        ASSERT_TRUE(ReportWaiting()) << "the open did not end";
        server.Restart();
    }
    testing::MonitorCapture capture(server);
    PlayOut();
    EXPECT_FALSE(player.Course().LastFailure().has_value());
    EXPECT_TRUE(testing::HeardExactly(capture.Stop(), testing::EngineStream(Settings)));
}

INSTANTIATE_TEST_SUITE_P(Losses, PlaybackLateLossTest,
                         ::testing::Combine(::testing::ValuesIn(testing::SoundServerKinds),
                                            ::testing::Values(LossAt::Play, LossAt::Open)),
                         [](const auto& tested) {
                             return std::string(testing::SoundServerName(
                                        std::get<SoundServerKind>(tested.param))) +
                                    (std::get<LossAt>(tested.param) == LossAt::Play ? "_AtPlay"
                                                                                    : "_InTheOpen");
                         });

}  // namespace
}  // namespace tavrel
