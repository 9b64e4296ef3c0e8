#include "cli/OutputFormat.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <string>
#include <utility>

namespace tavrel::cli {
namespace {

constexpr std::array<std::pair<std::string_view, OutputFormat>, 6> FormatsByExtension = {{
    {".wav", OutputFormat::Wav},
    {".flac", OutputFormat::Flac},
    {".aiff", OutputFormat::Aiff},
    {".aif", OutputFormat::Aiff},
    {".au", OutputFormat::Au},
    {".caf", OutputFormat::Caf},
}};

std::string LowerCase(std::string text) {
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool IsExistingNonRegularFile(std::string_view path) {
    struct stat status {};
    return ::stat(std::string(path).c_str(), &status) == 0 && !S_ISREG(status.st_mode) &&
           !S_ISDIR(status.st_mode);
}

}  // namespace

std::optional<OutputFormat> OutputFormatFor(std::string_view path) {
    if (path == StandardOutputPath) {
        return OutputFormat::Raw;
    }
    const std::string extension = LowerCase(std::filesystem::path(path).extension().string());
    const auto known = std::ranges::find(FormatsByExtension, extension,
                                         &std::pair<std::string_view, OutputFormat>::first);
    if (known != FormatsByExtension.end()) {
        return known->second;
    }
    if (IsExistingNonRegularFile(path)) {
        return OutputFormat::Raw;
    }
    return std::nullopt;
}

}  // namespace tavrel::cli
