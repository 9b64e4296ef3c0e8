// SPDX-License-Identifier: MIT
// The render tool on the sink that --device names, beside the server's default sink: that sink
// alone hears the tone, anything else given in its place fails in one line and sounds nowhere, and
// the tone never moves on to another sink. Which samples a sink hears is the other tests'
// business; here it is which sink hears them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <string>
#include <thread>

#include "CaptureAnalysis.h"
#include "PrivateSoundServer.h"
#include "SinkOutputCapture.h"
#include "ToolProcess.h"

namespace tavrel {
namespace {

using namespace std::chrono_literals;
using testing::PrivateSoundServer;
using testing::SinkOutputCapture;
using testing::SoundServerKind;

// The number the server lists a sink under, first on its line of "pactl list short sinks".
std::string SinkNumber(const PrivateSoundServer& server, const std::string& name) {
    std::istringstream sinks(
        testing::RunProgram("pactl", {"--server=" + server.Address(), "list", "short", "sinks"})
            .Out);
    for (std::string line; std::getline(sinks, line);) {
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos && line.compare(tab + 1, name.size() + 1, name + '\t') == 0) {
            return line.substr(0, tab);
        }
    }
    return {};
}

class RenderToolDeviceTest : public ::testing::TestWithParam<SoundServerKind> {
protected:
    PrivateSoundServer server{GetParam()};
};

TEST_P(RenderToolDeviceTest, OnlyTheNamedSinkHearsTheTone) {
    struct Case {
        const char* What;
        std::string (*Device)(const PrivateSoundServer& server, const SinkOutputCapture& aside);
        bool Plays;
    };
    const Case cases[] = {
        {"the sink's name",
         [](const PrivateSoundServer&, const SinkOutputCapture& aside) { return aside.SinkName(); },
         true},
        {"a name that no sink has",
         [](const PrivateSoundServer&, const SinkOutputCapture&) {
             return std::string("tavrel_no_such_sink");
         },
         false},
        // Both servers would take the number for a name, and a number is whichever sink has it now.
        {"the sink's number",
         [](const PrivateSoundServer& playing, const SinkOutputCapture& aside) {
             return SinkNumber(playing, aside.SinkName());
         },
         false},
    };
    for (const Case& c : cases) {
        SinkOutputCapture defaultSink(server);
        SinkOutputCapture aside(server, testing::CapturedSink::Aside);
        const std::string device = c.Device(server, aside);
        ASSERT_FALSE(device.empty()) << c.What;

        const testing::ToolResult result = testing::RunProgram(
            TAVREL_RENDER_PATH, {"--play", "--seconds", "1", "--device", device});

        const bool asideHeard = !testing::TrimSilence(aside.Stop()).empty();
        EXPECT_TRUE(testing::TrimSilence(defaultSink.Stop()).empty()) << c.What;
        if (c.Plays) {
            EXPECT_EQ(result.ExitStatus, 0) << c.What << ": " << result.Err;
            EXPECT_EQ(result.Err, "") << c.What;
            EXPECT_TRUE(asideHeard) << c.What;
        } else {
            EXPECT_EQ(result.ExitStatus, 1) << c.What;
            EXPECT_EQ(result.Err, "tavrel-render: cannot open the sound output: no sink named \"" +
                                      device + "\" (" + server.Address() + ")\n")
                << c.What;
            EXPECT_FALSE(asideHeard) << c.What;
        }
    }
}

// A sink that goes away while the tone sounds on it ends the play; the servers would otherwise
// carry the stream on to their default sink.
TEST_P(RenderToolDeviceTest, NamedSinkThatGoesAwayStopsThePlay) {
    SinkOutputCapture defaultSink(server);
    SinkOutputCapture aside(server, testing::CapturedSink::Aside);
    testing::ToolProcess tool(TAVREL_RENDER_PATH,
                              {"--play", "--seconds", "3", "--device", aside.SinkName()});
    std::this_thread::sleep_for(1s);
    EXPECT_FALSE(testing::TrimSilence(aside.Stop()).empty());

    const testing::ToolResult result = tool.Wait();
    EXPECT_TRUE(testing::TrimSilence(defaultSink.Stop()).empty());
    EXPECT_EQ(result.ExitStatus, 1);
    EXPECT_THAT(result.Err, ::testing::StartsWith("tavrel-render: the sound output stopped: "));
    EXPECT_THAT(result.Err, ::testing::EndsWith(" (" + server.Address() + ")\n"));
    EXPECT_EQ(std::ranges::count(result.Err, '\n'), 1) << result.Err;
}

INSTANTIATE_TEST_SUITE_P(Servers, RenderToolDeviceTest,
                         ::testing::ValuesIn(testing::SoundServerKinds),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace tavrel
