// SPDX-License-Identifier: MIT
// Both programs under valgrind's memcheck: writing a file, playing, and the window's start, Play
// and close. Any error memcheck finds outside memcheck.supp, or a block lost for good at exit,
// fails the test. Valgrind's processor has AVX2 but no AVX-512, so the programs take the AVX2 fill
// here. One PulseAudio server is enough for this tier: it looks at the programs' own memory, which
// the server does not change; the device and e2e tiers play on both servers.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FormPoints.h"
#include "PollUntil.h"
#include "PrivateSoundServer.h"
#include "ProgramWindow.h"
#include "TemporaryDirectory.h"
#include "ToolProcess.h"
#include "XvfbDisplay.h"
#include "synthesis/FastSynthesis.h"

namespace tavrel::testing {
namespace {

using namespace std::chrono_literals;

// The arguments to valgrind that run `command` under memcheck. Libraries fork helpers (libdbus
// its autolaunch of a session bus), the programs nothing of their own: the forked children stay
// silent.
std::vector<std::string> UnderMemcheck(const std::vector<std::string>& command) {
    std::vector<std::string> args{
        "--error-exitcode=99",
        "--leak-check=full",
        "--show-leak-kinds=definite",
        "--errors-for-leak-kinds=definite",
        "--num-callers=40",
        "--gen-suppressions=all",
        "--child-silent-after-fork=yes",
        "--suppressions=" TAVREL_MEMCHECK_SUPPRESSIONS,
    };
    args.insert(args.end(), command.begin(), command.end());
    return args;
}

ToolResult RunUnderMemcheck(const std::vector<std::string>& command) {
    return RunProgram("valgrind", UnderMemcheck(command));
}

std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool SinkInputShows(const std::string& text) {
    return RunProgram("pactl", {"list", "sink-inputs"}).Out.find(text) != std::string::npos;
}

TEST(Memcheck, ProgramsTakeTheAvx2FillOnValgrindsProcessor) {
    if (!CanRun(FastSynthesisPath::Avx2)) {
        GTEST_SKIP() << "valgrind offers AVX2 only where this processor has it";
    }
    const ToolResult result = RunUnderMemcheck({TAVREL_PATH_PRINTER});
    EXPECT_EQ(result.ExitStatus, 0) << result.Err;
    EXPECT_EQ(result.Out, "AVX2\n");
}

// The file written under memcheck, with the AVX2 fill, is the one written without it, with
// whichever fill this processor takes.
TEST(Memcheck, RenderWritesTheSameFileAsWithoutValgrind) {
    const TemporaryDirectory folder;
    const std::vector<std::string> tone{"--note", "Cis", "--octave", "7", "--seconds", "1"};
    std::vector<std::string> checked{TAVREL_RENDER_PATH};
    checked.insert(checked.end(), tone.begin(), tone.end());
    checked.insert(checked.end(), {"--output", folder / "checked.wav"});
    const ToolResult result = RunUnderMemcheck(checked);
    ASSERT_EQ(result.ExitStatus, 0) << result.Err;

    std::vector<std::string> args = tone;
    args.insert(args.end(), {"--output", folder / "native.wav"});
    ASSERT_EQ(RunProgram(TAVREL_RENDER_PATH, args).ExitStatus, 0);
    EXPECT_EQ(Contents(folder / "checked.wav"), Contents(folder / "native.wav"));
}

TEST(Memcheck, RenderPlaysAToneThroughTheServer) {
    const PrivateSoundServer server(SoundServerKind::PulseAudio);
    const ToolResult result = RunUnderMemcheck({TAVREL_RENDER_PATH, "--seconds", "1", "--play"});
    EXPECT_EQ(result.ExitStatus, 0) << result.Err;
}

TEST(Memcheck, WindowStartsPlaysAToneAndCloses) {
    const PrivateSoundServer server(SoundServerKind::PulseAudio);
    const XvfbDisplay display;
    ToolProcess program("valgrind", UnderMemcheck({TAVREL_PROGRAM_PATH}));
    // The window takes seconds to come up under memcheck.
    const ProgramWindow window = ProgramWindow::Find("PCMTavrel", 90s);
    window.TypeInto(SecondsField.x, SecondsField.y, "1");
    window.Click(PlayButton.x, PlayButton.y);
    EXPECT_TRUE(PollUntil([] { return SinkInputShows("Corked: no"); }, 30s, 50ms))
        << "Play started no playback";
    EXPECT_TRUE(PollUntil([] { return SinkInputShows("Corked: yes"); }, 30s, 50ms))
        << "the playback did not end";
    window.RequestClose();
    const ToolResult result = program.Wait();
    EXPECT_EQ(result.ExitStatus, 0) << result.Err;
}

}  // namespace
}  // namespace tavrel::testing
