// SPDX-License-Identifier: MIT
#include "cli/RenderOptions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "frontend/Joined.h"
#include "frontend/ResolveTone.h"
#include "frontend/WholeNumber.h"
#include "synthesis/PcmFormat.h"
#include "text/Printable.h"
#include "tuning/Pitch.h"

namespace tavrel::cli {

namespace {

using Problem = std::optional<UsageError>;

// The text of --help, with each {field} filled in from the facts it names.
constexpr std::string_view UsageTemplate =
    R"(Usage: tavrel-render [--ref HZ] [--note NAME] [--octave N] [--seconds S]
                     {tuning-synopsis}
                     (--frequency | --table | --play [--device SINK] | --output FILE)

Renders the reference tone that the window would play, without a window.

  --ref HZ        pitch of {reference}, {ref-range}
  --note NAME     {notes}, or either
                  name of a pair; case does not matter (default {preset-note})
  --octave N      {octave-range}
  --seconds S     length of the tone, {seconds-range}
{tuning-options}  --frequency     print the frequency as the status line shows it
  --table         print every note of the octaves, or of the one --octave names, as
                  tab-separated note, octave, frequency, cents from equal temperament
                  and whether it can be played
  --play          play the tone through the default sound output, as the window's Play
                  does; Ctrl-C stops it at once
  --device SINK   with --play: play on this sink alone, by its name as "pactl list short
                  sinks" shows it; a name that the sound server does not know fails
  --output FILE   write the tone as 16-bit mono PCM at 44100 Hz; the extension picks the
                  format: {extensions}; "{standard-output}" writes raw s16le samples
                  to standard output (refused when that is a terminal). An existing FILE
                  is replaced only when the tone is complete.
  -h, --help      show this text
  --version       show the version
  --              end of the options

Exit status: 0 on success, 1 when the output cannot be written or played, 2 for unusable
arguments. A closed pipe on standard output ends the tool with SIGPIPE, as it ends filters.
)";

std::string NoteList() {
    return Joined(NoteNames, ", ");
}

std::string ExtensionList() {
    // A loop rather than a transform view, which clang 14 cannot build against libstdc++ 12 (the
    // fuzz targets are built with clang).
    std::vector<std::string_view> extensions;
    for (const SoundFileFormat& format : SoundFileFormats()) {
        extensions.push_back(format.Extension);
    }
    return Joined(extensions, ", ");
}

std::string Range(std::int32_t min, std::int32_t max, std::int32_t preset) {
    return std::to_string(min) + ".." + std::to_string(max) + " (default " +
           std::to_string(preset) + ")";
}

template <typename Integer>
Problem ReadInteger(std::string_view option, std::string_view text, Integer min, Integer max,
                    Integer& target) {
    auto value = WholeNumberIn(option, text, min, max);
    if (auto* problem = std::get_if<UsageError>(&value)) {
        return std::move(*problem);
    }
    target = std::get<Integer>(value);
    return std::nullopt;
}

Problem ReadNote(std::string_view text, std::int32_t& target) {
    const auto index = NoteIndexOf(text);
    if (!index) {
        return UnknownNote("note", text);
    }
    target = *index;
    return std::nullopt;
}

// An option that takes a value and stores it into the options.
struct ValueOption {
    std::string_view Name;
    Problem (*Apply)(std::string_view value, RenderOptions& options);
};

constexpr std::array<ValueOption, 9> ValueOptions = {{
    {"--ref",
     [](std::string_view value, RenderOptions& options) {
         return ReadInteger("--ref", value, MinWideRefPitch, MaxWideRefPitch,
                            options.Settings.RefPitch);
     }},
    {"--note", [](std::string_view value,
                  RenderOptions& options) { return ReadNote(value, options.Settings.NoteIndex); }},
    {"--octave",
     [](std::string_view value, RenderOptions& options) {
         options.OctaveGiven = true;
         return ReadInteger("--octave", value, MinOctave, MaxOctave, options.Settings.OctaveIndex);
     }},
    {"--seconds",
     [](std::string_view value, RenderOptions& options) {
         return ReadInteger("--seconds", value, MinSeconds, MaxSeconds, options.Settings.Seconds);
     }},
    {"--output",
     [](std::string_view value, RenderOptions& options) -> Problem {
         options.OutputPath = std::string(value);
         return std::nullopt;
     }},
    {"--device",
     [](std::string_view value, RenderOptions& options) -> Problem {
         if (value.empty()) {
             return UsageError{"--device needs a sink's name, not an empty one"};
         }
         options.Device = audio::SinkName{std::string(value)};
         return std::nullopt;
     }},
    // What these name is checked once all arguments are read: a tonic may come before its
    // temperament, and a scale file is read only when the arguments are otherwise sound.
    {SpellingOf(TuningOption::Temperament).Name,
     [](std::string_view value, RenderOptions& options) -> Problem {
         options.Choice.Temperament = std::string(value);
         return std::nullopt;
     }},
    {SpellingOf(TuningOption::Tonic).Name,
     [](std::string_view value, RenderOptions& options) -> Problem {
         options.Choice.Tonic = std::string(value);
         return std::nullopt;
     }},
    {SpellingOf(TuningOption::Scale).Name,
     [](std::string_view value, RenderOptions& options) -> Problem {
         options.Choice.ScalePath = std::string(value);
         return std::nullopt;
     }},
}};

const ValueOption* FindValueOption(std::string_view name) {
    for (const ValueOption& option : ValueOptions) {
        if (option.Name == name) {
            return &option;
        }
    }
    return nullptr;
}

// The options that choose what a run does without taking a value.
constexpr std::array<std::pair<std::string_view, RenderMode>, 3> ModeFlags = {{
    {"--frequency", RenderMode::PrintFrequency},
    {"--table", RenderMode::PrintTable},
    {"--play", RenderMode::Play},
}};

std::optional<RenderMode> ModeOfFlag(std::string_view name) {
    for (const auto& [flag, mode] : ModeFlags) {
        if (flag == name) {
            return mode;
        }
    }
    return std::nullopt;
}

bool LooksLikeOption(std::string_view arg) {
    return arg.starts_with("--");
}

// What is left to check once every argument has been read: the settings as a whole.
Problem CheckComplete(RenderOptions& options) {
    auto tuning = ChosenTuning(options.Choice);
    if (auto* problem = std::get_if<UsageError>(&tuning)) {
        return std::move(*problem);
    }
    options.Tuning = std::get<Tuning>(std::move(tuning));
    options.Tone = ResolveTone(options.Settings, options.Tuning);
    if (options.Mode == RenderMode::PrintFrequency || options.Mode == RenderMode::PrintTable) {
        return std::nullopt;
    }
    if (options.Mode == RenderMode::WriteOutput) {
        const auto format = OutputFormatFor(options.OutputPath);
        if (!format) {
            return UsageError{"cannot tell the format of " + Quoted(options.OutputPath) +
                              " from its extension; use " + ExtensionList() + ", or " +
                              std::string(StandardOutputPath) +
                              " for raw samples on standard output"};
        }
        options.Format = *format;
    }
    const long double frequency = options.Tone.Frequency;
    if (!IsPlayable(frequency)) {
        return UsageError{"the tone of " + FrequencyText(frequency, '.') + " is above " +
                          std::to_string(static_cast<int>(PlayableLimitHz)) +
                          " Hz and cannot be played"};
    }
    return std::nullopt;
}

}  // namespace

std::string RenderUsage() {
    std::string usage(UsageTemplate);
    const std::pair<std::string_view, std::string> fields[] = {
        {"{tuning-synopsis}", ToolSynopsis()},
        {"{reference}", ReferenceNoteText()},
        {"{ref-range}", Range(MinWideRefPitch, MaxWideRefPitch, PresetRefPitch)},
        {"{notes}", NoteList()},
        {"{preset-note}", std::string(NoteNames[PresetNoteIndex])},
        {"{octave-range}", Range(MinOctave, MaxOctave, PresetOctave)},
        {"{seconds-range}", Range(MinSeconds, MaxSeconds, PresetSeconds)},
        {"{tuning-options}", ToolHelp()},
        {"{extensions}", ExtensionList()},
        {"{standard-output}", std::string(StandardOutputPath)},
    };
    for (const auto& [field, value] : fields) {
        for (std::size_t at = usage.find(field); at != std::string::npos;
             at = usage.find(field, at + value.size())) {
            usage.replace(at, field.size(), value);
        }
    }
    return usage;
}

std::variant<RenderOptions, UsageError> ParseRenderOptions(std::span<const std::string_view> args) {
    RenderOptions options;
    // "--" ends the options. The tool takes no operands, so whatever follows it is refused.
    const auto optionsEnd = std::ranges::find(args, std::string_view("--"));
    const std::span<const std::string_view> optionArgs(args.begin(), optionsEnd);
    // Asking for help or the version answers that alone, whatever else is given.
    for (const auto& [flag, mode] :
         {std::pair{"-h", RenderMode::ShowHelp}, std::pair{"--help", RenderMode::ShowHelp},
          std::pair{"--version", RenderMode::ShowVersion}}) {
        if (std::ranges::find(optionArgs, std::string_view(flag)) != optionArgs.end()) {
            options.Mode = mode;
            return options;
        }
    }
    if (optionsEnd != args.end() && optionsEnd + 1 != args.end()) {
        return UnexpectedArgument(*(optionsEnd + 1));
    }
    int modesAsked = 0;
    for (std::size_t i = 0; i < optionArgs.size(); ++i) {
        const std::string_view arg = optionArgs[i];
        const std::size_t equals = LooksLikeOption(arg) ? arg.find('=') : std::string_view::npos;
        const std::string_view name = arg.substr(0, equals);
        std::optional<std::string_view> inlineValue;
        if (equals != std::string_view::npos) {
            inlineValue = arg.substr(equals + 1);
        }

        if (const auto mode = ModeOfFlag(name)) {
            if (inlineValue) {
                return UsageError{std::string(name) + " takes no value"};
            }
            options.Mode = *mode;
            ++modesAsked;
            continue;
        }
        const ValueOption* option = FindValueOption(name);
        if (option == nullptr) {
            return arg.starts_with('-') && arg.size() > 1
                       ? UsageError{"unknown option " + Quoted(name)}
                       : UnexpectedArgument(arg);
        }
        if (!inlineValue) {
            if (i + 1 == optionArgs.size() || LooksLikeOption(optionArgs[i + 1])) {
                return UsageError{std::string(name) + " needs a value"};
            }
            inlineValue = optionArgs[++i];
        }
        if (Problem problem = option->Apply(*inlineValue, options)) {
            return *std::move(problem);
        }
        if (name == "--output") {
            options.Mode = RenderMode::WriteOutput;
            ++modesAsked;
        }
    }

    if (modesAsked != 1) {
        return UsageError{modesAsked == 0
                              ? "nothing to do: give --frequency, --table, --play or --output FILE"
                              : "give only one of --frequency, --table, --play and --output"};
    }
    if (options.Device && options.Mode != RenderMode::Play) {
        return UsageError{"--device works only with --play"};
    }
    if (auto problem = CheckComplete(options)) {
        return *std::move(problem);
    }
    return options;
}

}  // namespace tavrel::cli
