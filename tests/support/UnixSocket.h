// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

namespace tavrel::testing {

// Whether a server listens on the Unix socket at `path`: the test's way to know that a server it
// started is ready for clients.
bool UnixSocketAccepts(const std::filesystem::path& path);

}  // namespace tavrel::testing
