// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace tavrel::bench {

// One measured latency over several runs, printed as one line: median, minimum and maximum.
struct LatencySummary {
    std::string name;
    std::vector<double> milliseconds;

    void Print();
};

}  // namespace tavrel::bench
