// SPDX-License-Identifier: MIT
#include "NoDisplayExit.h"

#include <unistd.h>

#include <QString>
#include <QtGlobal>
#include <cstdlib>

namespace tavrel {
namespace {

QtMessageHandler previousHandler = nullptr;
int standardError = -1;  // the real one, while the platform's output is held back

void PutBackStandardError() {
    if (standardError >= 0) {
        std::fflush(stderr);
        dup2(standardError, STDERR_FILENO);
        close(standardError);
        standardError = -1;
    }
}

void ExitOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        previousHandler(type, context, text);
        return;
    }
    // The only fatal message while the application starts is that no platform could start,
    // which for a window means that no display could be opened.
    PutBackStandardError();
    std::fputs("tavrel: no display to open the window on; tavrel-render --play plays without one\n",
               stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

NoDisplayExit::NoDisplayExit() {
    std::fflush(stderr);
    held_ = std::tmpfile();
    if (held_ != nullptr) {
        standardError = dup(STDERR_FILENO);
        dup2(fileno(held_), STDERR_FILENO);
    }
    previousHandler = qInstallMessageHandler(ExitOnFatal);
}

NoDisplayExit::~NoDisplayExit() {
    qInstallMessageHandler(previousHandler);
    PutBackStandardError();
    if (held_ != nullptr) {
        std::rewind(held_);
        char buffer[4096];
        while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, held_)) {
            std::fwrite(buffer, 1, read, stderr);
        }
        std::fclose(held_);
    }
}

}  // namespace tavrel
