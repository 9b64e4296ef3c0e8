// SPDX-License-Identifier: MIT
#pragma once

// The window program's command line: --help and --version, which are answered on standard output
// before any display is opened, so they work over ssh and in scripts; and the tuning to start in.

#include <QStringList>
#include <optional>
#include <variant>

#include "frontend/UsageError.h"
#include "tuning/Tuning.h"

namespace tavrel {

// Reads the raw command line. When it asks for the usage text or the version, prints that and
// gives the exit status; otherwise gives nothing and the program starts.
std::optional<int> AnswerCommandLine(int argc, char* argv[]);

// The tuning that --temperament, --tonic or --scale chose; none for the usual start.
using StartTuning = std::optional<Tuning>;

// Reads what is left once the application has taken Qt's own options (-platform, -session, …):
// the tuning to start in, or what is wrong or left over.
std::variant<StartTuning, UsageError> ReadWindowOptions(const QStringList& arguments);

}  // namespace tavrel
