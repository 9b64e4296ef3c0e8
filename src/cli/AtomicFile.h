// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

namespace tavrel::cli {

// The file that a render writes. A regular file is written as a hidden temporary beside it and
// renamed over it only by Commit, so a failed or interrupted render leaves what was there before.
// A device or FIFO is written directly: there is nothing to replace, and a rename would not reach
// the reader. Throws RenderFailure when the file cannot be opened or committed.
class AtomicFile {
public:
    explicit AtomicFile(const std::filesystem::path& target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    int Descriptor() const { return descriptor_; }
    void Commit();

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;  // empty when the target is written directly
    int descriptor_ = -1;
    bool committed_ = false;
};

}  // namespace tavrel::cli
