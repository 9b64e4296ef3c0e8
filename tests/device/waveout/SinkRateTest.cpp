// SPDX-License-Identifier: MIT
// The rate of a sink, asked of real (private) sound servers: the default sink's and a named one's,
// and a name, a number or a server that gives no sink, each told in the device's one line.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "PollUntil.h"
#include "PrivateSoundServer.h"
#include "ScopedEnvironmentVariable.h"
#include "StandardErrorCapture.h"
#include "ToolProcess.h"
#include "platform/waveout/SinkRate.h"
#include "synthesis/PcmFormat.h"

namespace {

using tavrel::testing::PrivateSoundServer;
using tavrel::testing::SoundServerKind;
using tavrel::testing::StandardErrorCapture;
using tavrel::waveout::GetSinkRate;
using tavrel::waveout::SinkName;
using ::testing::ElementsAre;

std::string TroubleLine(const std::string& why, const std::string& server) {
    return "waveout_pulse_test: sound output: " + why + " (" + server + ")";
}

class SinkRateTest : public ::testing::TestWithParam<SoundServerKind> {
protected:
    PrivateSoundServer server{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Servers, SinkRateTest,
                         ::testing::ValuesIn(tavrel::testing::SoundServerKinds),
                         ::testing::PrintToStringParamName());

TEST_P(SinkRateTest, TellsTheRateOfTheDefaultSinkAndOfANamedOne) {
    // A second sink at another rate beside the default one: each name gives its own sink's.
    const std::string pactlServer = "--server=" + server.Address();
    ASSERT_EQ(tavrel::testing::RunProgram(
                  "pactl", {pactlServer, "load-module", "module-null-sink", "sink_name=tavrel_96k",
                            "rate=96000", "format=s24le", "channels=1"})
                  .ExitStatus,
              0);
    ASSERT_TRUE(tavrel::testing::PollUntil(
        [&] {
            DWORD rate = 0;
            return GetSinkRate(SinkName{"tavrel_96k"}, &rate) == MMSYSERR_NOERROR;
        },
        std::chrono::seconds(5), std::chrono::milliseconds(50)));
    const std::pair<std::optional<SinkName>, DWORD> cases[] = {
        {std::nullopt, static_cast<DWORD>(tavrel::SampleRate)},
        {SinkName{server.SinkName()}, static_cast<DWORD>(tavrel::SampleRate)},
        {SinkName{"tavrel_96k"}, 96000},
    };
    for (const auto& [sink, expected] : cases) {
        DWORD rate = 0;
        EXPECT_EQ(GetSinkRate(sink, &rate), MMSYSERR_NOERROR);
        EXPECT_EQ(rate, expected) << (sink ? sink->Name : "the default sink");
    }
    // PULSE_SINK picks the sink of a device without a name, so it picks the rate asked for too.
    const tavrel::testing::ScopedEnvironmentVariable chosen("PULSE_SINK", "elsewhere");
    const StandardErrorCapture errors;
    DWORD rate = 0;
    EXPECT_EQ(GetSinkRate(std::nullopt, &rate), MMSYSERR_BADDEVICEID);
    EXPECT_THAT(errors.Lines(),
                ElementsAre(TroubleLine(R"(no sink named "elsewhere")", server.Address())));
}

TEST_P(SinkRateTest, NameThatIsNoSinksIsRefusedAndNamed) {
    for (const std::string& name :
         {std::string("no_such_sink"), std::string("0"), std::string("@DEFAULT_SINK@")}) {
        const StandardErrorCapture errors;
        DWORD rate = 0;
        EXPECT_EQ(GetSinkRate(SinkName{name}, &rate), MMSYSERR_BADDEVICEID) << name;
        EXPECT_EQ(rate, 0u) << name;
        EXPECT_THAT(errors.Lines(),
                    ElementsAre(TroubleLine("no sink named \"" + name + "\"", server.Address())))
            << name;
    }
    DWORD rate = 0;
    EXPECT_EQ(GetSinkRate(SinkName{""}, &rate), MMSYSERR_INVALPARAM);
    EXPECT_EQ(GetSinkRate(std::nullopt, nullptr), MMSYSERR_INVALPARAM);
}

TEST_P(SinkRateTest, NoServerIsToldInOneLine) {
    server.Kill();
    const StandardErrorCapture errors;
    DWORD rate = 0;
    EXPECT_EQ(GetSinkRate(std::nullopt, &rate), MMSYSERR_NODRIVER);
    EXPECT_THAT(errors.Lines(), ElementsAre(TroubleLine("Connection refused", server.Address())));
}

}  // namespace
