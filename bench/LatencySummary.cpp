// SPDX-License-Identifier: MIT
#include "LatencySummary.h"

#include <algorithm>
#include <cstdio>

namespace tavrel::bench {

void LatencySummary::Print() {
    if (milliseconds.empty()) {
        std::printf("%-38s no runs\n", name.c_str());
        return;
    }
    std::ranges::sort(milliseconds);
    const std::size_t middle = milliseconds.size() / 2;
    const double median = milliseconds.size() % 2 == 1
                              ? milliseconds[middle]
                              : (milliseconds[middle - 1] + milliseconds[middle]) / 2;
    std::printf("%-38s median %7.1f ms   min %7.1f   max %7.1f   (%zu runs)\n", name.c_str(),
                median, milliseconds.front(), milliseconds.back(), milliseconds.size());
}

}  // namespace tavrel::bench
