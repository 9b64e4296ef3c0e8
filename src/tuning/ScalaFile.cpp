// SPDX-License-Identifier: MIT
#include "tuning/ScalaFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "tuning/ScalaScale.h"

namespace tavrel {

namespace {

// Closes the descriptor on every way out.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::string& path)
        : descriptor_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY)) {}
    ~ReadOnlyFile() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    int Descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

ScaleProblem Unreadable() {
    return {.Fault = ScaleFault::Unreadable, .Errno = errno};
}

// The whole file, as long as it is no larger than MaxScaleFileBytes.
std::variant<std::string, ScaleProblem> BoundedContents(const std::string& path) {
    const ReadOnlyFile file(path);
    if (file.Descriptor() < 0) {
        return Unreadable();
    }
    std::string contents(MaxScaleFileBytes + 1, '\0');
    std::size_t filled = 0;
    // One byte past the limit tells a file that is too large, whatever kind of file it is.
    while (filled < contents.size()) {
        const ssize_t got =
            ::read(file.Descriptor(), contents.data() + filled, contents.size() - filled);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return Unreadable();
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    if (filled > MaxScaleFileBytes) {
        return ScaleProblem{ScaleFault::TooLarge};
    }
    contents.resize(filled);
    return contents;
}

std::string FileName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::variant<Tuning, ScaleProblem> ReadScalaFile(const std::string& path, std::int32_t tonicIndex) {
    auto contents = BoundedContents(path);
    if (auto* problem = std::get_if<ScaleProblem>(&contents)) {
        return std::move(*problem);
    }
    auto parsed = ParseScalaScale(std::get<std::string>(contents));
    if (auto* problem = std::get_if<ScaleProblem>(&parsed)) {
        return std::move(*problem);
    }
    ScalaScale& scale = std::get<ScalaScale>(parsed);
    return Tuning(scale.Description.empty() ? FileName(path) : std::move(scale.Description),
                  scale.Degrees, tonicIndex);
}

}  // namespace tavrel
