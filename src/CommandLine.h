// SPDX-License-Identifier: MIT
#pragma once

// The window program's command line: --help and --version, which are answered on standard output
// before any display is opened, so they work over ssh and in scripts; and the tuning and the
// reference pitch to start on.

#include <QStringList>
#include <optional>
#include <variant>

#include "frontend/UsageError.h"
#include "frontend/WindowStart.h"

namespace tavrel {

// Reads the raw command line. When it asks for the usage text or the version, prints that and
// gives the exit status; when the program's own options cannot be used, says why and gives the
// status of a refusal, with or without a display; otherwise gives nothing and the program starts.
std::optional<int> AnswerCommandLine(int argc, char* argv[]);

// Reads what is left once the application has taken Qt's own options (-platform, -session, …):
// what --temperament, --tonic, --scale and --ref chose to start on, or what is wrong or left over.
std::variant<WindowStart, UsageError> ReadWindowOptions(const QStringList& arguments);

}  // namespace tavrel
