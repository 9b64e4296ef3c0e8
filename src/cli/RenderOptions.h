// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "cli/OutputFormat.h"
#include "engine/NoteNames.h"
#include "engine/ToneConstants.h"
#include "engine/ToneSettings.h"

namespace tavrel::cli {

// What one run of the tool does; exactly one per run.
enum class RenderMode { PrintFrequency, WriteOutput, Play, ShowHelp, ShowVersion };

struct RenderOptions {
    RenderMode Mode = RenderMode::PrintFrequency;
    ToneSettings Settings{PresetRefPitch, PresetNoteIndex, PresetOctave, PresetSeconds};
    std::string OutputPath;  // with Mode == WriteOutput
    OutputFormat Format = OutputFormat::Raw;
};

// Arguments that cannot be run, told in one line for the user.
struct UsageError {
    std::string Message;
};

// The arguments after the program name, read into options or into the first problem found.
std::variant<RenderOptions, UsageError> ParseRenderOptions(std::span<const std::string_view> args);

// The text of --help: the options with their ranges, defaults, notes and formats.
std::string RenderUsage();

}  // namespace tavrel::cli
