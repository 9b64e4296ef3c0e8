// SPDX-License-Identifier: MIT
#include "CpuLoad.h"

#include <signal.h>

#include <chrono>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace tavrel::testing {

CpuLoad::CpuLoad(int workers, const std::filesystem::path& log)
    : workers_(std::make_unique<ChildProcess>(
          std::vector<std::string>{"stress-ng", "--cpu", std::to_string(workers), "--quiet"},
          Environment{}, log)) {}

CpuLoad::~CpuLoad() {
    workers_->Stop(SIGTERM, std::chrono::seconds(5));
}

}  // namespace tavrel::testing
