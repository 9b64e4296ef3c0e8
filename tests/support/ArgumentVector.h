// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace tavrel::testing {

// The null-terminated array of pointers that exec and spawn take for argv and envp. The pointers
// point into `strings`, which must outlive the call.
inline std::vector<char*> NullTerminated(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& string : strings) {
        pointers.push_back(string.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace tavrel::testing
