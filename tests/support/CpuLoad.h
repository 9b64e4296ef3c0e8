// SPDX-License-Identifier: MIT
#pragma once

// Keeps processors busy while it lives, as a build or another program does on a user's desktop:
// stress-ng's workers spinning at the same priority as the test.

#include <filesystem>
#include <memory>

namespace tavrel::testing {

class ChildProcess;

class CpuLoad {
public:
    // `workers` processes, their output to `log`. Throws std::runtime_error if stress-ng cannot
    // start.
    CpuLoad(int workers, const std::filesystem::path& log);
    ~CpuLoad();
    CpuLoad(const CpuLoad&) = delete;
    CpuLoad& operator=(const CpuLoad&) = delete;

private:
    std::unique_ptr<ChildProcess> workers_;
};

}  // namespace tavrel::testing
