// SPDX-License-Identifier: MIT
#include "cli/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "cli/RenderFailure.h"
#include "text/Printable.h"

namespace tavrel::cli {
namespace {

[[noreturn]] void Fail(const std::filesystem::path& path) {
    throw RenderFailure("cannot write " + Quoted(path.string()) + ": " + std::strerror(errno));
}

// Writing through a symbolic link should replace the file it names, not the link.
std::filesystem::path Resolved(const std::filesystem::path& target) {
    std::error_code error;
    if (std::filesystem::is_symlink(target, error)) {
        auto resolved = std::filesystem::weakly_canonical(target, error);
        if (!error) {
            return resolved;
        }
    }
    return target;
}

// The mode that the file already has, or the one a plain create would give it: mkstemp's 0600
// would otherwise be what the user finds after the rename.
mode_t ModeFor(const std::filesystem::path& target) {
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) {
        return existing.st_mode & 07777;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

AtomicFile::AtomicFile(const std::filesystem::path& target) : target_(Resolved(target)) {
    struct stat existing {};
    const bool exists = ::stat(target_.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        errno = EISDIR;
        Fail(target_);
    }
    if (exists && !S_ISREG(existing.st_mode)) {
        descriptor_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
        if (descriptor_ < 0) {
            Fail(target_);
        }
        return;
    }

    const std::filesystem::path directory =
        target_.has_parent_path() ? target_.parent_path() : std::filesystem::path(".");
    std::string pattern = (directory / ("." + target_.filename().string() + ".XXXXXX")).string();
    descriptor_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor_ < 0) {
        Fail(target_);
    }
    temporary_ = pattern;
}

AtomicFile::~AtomicFile() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
    if (!committed_ && !temporary_.empty()) {
        ::unlink(temporary_.c_str());
    }
}

void AtomicFile::Commit() {
    if (temporary_.empty()) {
        committed_ = true;
        return;
    }
    // Flushing before the rename keeps a crash from leaving an empty file under the old name.
    if (::fchmod(descriptor_, ModeFor(target_)) != 0 || ::fsync(descriptor_) != 0) {
        Fail(target_);
    }
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (::close(descriptor) != 0 || ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        Fail(target_);
    }
    committed_ = true;
}

}  // namespace tavrel::cli
