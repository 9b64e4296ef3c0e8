#pragma once

#include <sys/types.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavrel::testing {

struct ToolResult {
    int ExitStatus;  // -1 when the tool did not exit by itself
    std::string Out;
    std::string Err;
};

struct ToolEnvironment {
    // Set for the tool after the locale variables of the test's own environment are dropped.
    std::vector<std::string> Variables;
    // The tool's RLIMIT_FSIZE, to make its writes fail part-way.
    std::optional<long> FileSizeLimitBytes;
};

// A program started on a fixed argument vector (no shell), with standard output and standard
// error caught in unnamed temporary files. A program given without a slash is looked up in PATH.
class ToolProcess {
public:
    ToolProcess(const std::string& program, const std::vector<std::string>& args,
                const ToolEnvironment& environment = {});
    ~ToolProcess();
    ToolProcess(const ToolProcess&) = delete;
    ToolProcess& operator=(const ToolProcess&) = delete;

    void Signal(int signal) const;
    ToolResult Wait();

private:
    using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;
    File out_;
    File err_;
    pid_t pid_ = -1;
};

inline ToolResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                             const ToolEnvironment& environment = {}) {
    return ToolProcess(program, args, environment).Wait();
}

}  // namespace tavrel::testing
