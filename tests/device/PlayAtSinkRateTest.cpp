// SPDX-License-Identifier: MIT
// The render tool playing at 48 kHz in each encoding, on each server, into sinks of that rate and
// encoding: the sink puts out, sample for sample and bit for bit, what --output writes with the
// same options, so nothing on the way resampled, converted or mixed it. --rate auto takes the
// sink's own rate, and the sink that --device names hears the tone alone. What --output writes is
// checked against fixtures elsewhere; here it is the reference.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "CaptureAnalysis.h"
#include "PcmSamples.h"
#include "PrivateSoundServer.h"
#include "SinkOutputCapture.h"
#include "ToolProcess.h"
#include "synthesis/PcmFormat.h"

namespace tavrel {
namespace {

using testing::CapturedSink;
using testing::PcmSamples;
using testing::SoundServerKind;

struct Encoding {
    SampleEncoding Value;
    const char* Option;  // as --sample-format takes it
};

constexpr Encoding Encodings[] = {
    {SampleEncoding::S16, "s16"}, {SampleEncoding::S24, "s24"}, {SampleEncoding::F32, "f32"}};

// How the tool is told the rate, and which sink it plays on.
struct Route {
    const char* Rate;  // as --rate takes it
    CapturedSink Sink;
    const char* Name;
};

constexpr Route Routes[] = {
    {"48000", CapturedSink::Default, "Rate48000"},
    {"auto", CapturedSink::Default, "RateAuto"},
    {"auto", CapturedSink::Aside, "RateAutoOnTheNamedSink"},
};

void PrintTo(const Encoding& encoding, std::ostream* out) {
    *out << encoding.Option;
}

void PrintTo(const Route& route, std::ostream* out) {
    *out << route.Name;
}

using PlayCase = std::tuple<SoundServerKind, Encoding, Route>;

std::string CaseName(const ::testing::TestParamInfo<PlayCase>& info) {
    const auto& [server, encoding, route] = info.param;
    return std::string(testing::SoundServerName(server)) + "_" + encoding.Option + "_" + route.Name;
}

class PlayAtSinkRateTest : public ::testing::TestWithParam<PlayCase> {
protected:
    static constexpr std::int32_t Rate = 48000;

    // The tone at `rate`, and what the tool is to do with it.
    std::vector<std::string> Arguments(const std::string& rate,
                                       const std::vector<std::string>& action) const {
        std::vector<std::string> arguments = {"--hz", "1000", "--level", "-20", "--seconds", "2"};
        arguments.insert(arguments.end(), {"--rate", rate, "--sample-format", encoding.Option});
        arguments.insert(arguments.end(), action.begin(), action.end());
        return arguments;
    }

    const Encoding encoding = std::get<Encoding>(GetParam());
    const Route route = std::get<Route>(GetParam());
    testing::PrivateSoundServer server{std::get<SoundServerKind>(GetParam()),
                                       PcmSpec{Rate, encoding.Value}};
};

TEST_P(PlayAtSinkRateTest, OneSinkHearsBitForBitWhatOutputWrites) {
    const testing::ToolResult written =
        testing::RunProgram(TAVREL_RENDER_PATH, Arguments(std::to_string(Rate), {"--output", "-"}));
    ASSERT_EQ(written.ExitStatus, 0) << written.Err;

    testing::SinkOutputCapture defaultSink(server);
    testing::SinkOutputCapture aside(server, CapturedSink::Aside);
    std::vector<std::string> play = {"--play"};
    if (route.Sink == CapturedSink::Aside) {
        play.insert(play.end(), {"--device", aside.SinkName()});
    }
    const testing::ToolResult played =
        testing::RunProgram(TAVREL_RENDER_PATH, Arguments(route.Rate, play));
    const PcmSamples heardAside = aside.StopSamples();
    const PcmSamples heardDefault = defaultSink.StopSamples();

    EXPECT_EQ(played.ExitStatus, 0) << played.Err;
    EXPECT_EQ(played.Err, "");
    const bool onAside = route.Sink == CapturedSink::Aside;
    EXPECT_TRUE(testing::HeardExactly(onAside ? heardAside : heardDefault,
                                      PcmSamples(encoding.Value, written.Out)));
    EXPECT_TRUE((onAside ? heardDefault : heardAside).Silent()) << "the other sink heard it too";
}

INSTANTIATE_TEST_SUITE_P(Servers, PlayAtSinkRateTest,
                         ::testing::Combine(::testing::ValuesIn(testing::SoundServerKinds),
                                            ::testing::ValuesIn(Encodings),
                                            ::testing::ValuesIn(Routes)),
                         CaseName);

}  // namespace
}  // namespace tavrel
