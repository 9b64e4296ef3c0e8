// SPDX-License-Identifier: MIT
#pragma once

// The window program's command line. It takes no settings: only --help and --version, which are
// answered on standard output before any display is opened, so they work over ssh and in scripts.

#include <QStringList>
#include <optional>

namespace tavrel {

// Reads the raw command line. When it asks for the usage text or the version, prints that and
// gives the exit status; otherwise gives nothing and the program starts.
std::optional<int> AnswerCommandLine(int argc, char* argv[]);

// Refuses what is left once the application has taken Qt's own options (-platform, -session, …):
// prints the problem and gives exit status 2, or gives nothing when nothing is left.
std::optional<int> RefuseLeftoverArguments(const QStringList& arguments);

}  // namespace tavrel
