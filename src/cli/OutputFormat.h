#pragma once

#include <optional>
#include <string_view>

namespace tavrel::cli {

// How the rendered stream is stored. Raw is the device's own stream: s16le mono, no header.
enum class OutputFormat { Raw, Wav, Flac, Aiff, Au, Caf };

// The path that stands for standard output.
inline constexpr std::string_view StandardOutputPath = "-";

// The format that `path` asks for by its extension ("-" is raw on standard output). A device or
// FIFO without a known extension gets the raw stream, so `--output /dev/null` works as expected.
std::optional<OutputFormat> OutputFormatFor(std::string_view path);

}  // namespace tavrel::cli
