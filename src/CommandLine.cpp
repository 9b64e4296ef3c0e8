// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <iostream>

#include "VersionRecord.h"

namespace tavrel {
namespace {

constexpr int ExitUsage = 2;

struct Parser {
    Parser() {
        parser.setApplicationDescription(
            QStringLiteral("Sounds a pure sine tone at a note's exact pitch."));
        parser.addOption(help);
        parser.addOption(version);
    }

    QCommandLineParser parser;
    // Not addHelpOption(): its --help-all would describe Qt's options, and this program has no
    // need to teach those.
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Show this text.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Show the version.")};
};

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char* argv[]) {
    if (argc <= 1) {
        return std::nullopt;  // the usual start: nothing to answer, and no second application
    }
    // A core application names the program in the usage text and needs no display. Qt's own
    // options are still in the arguments here, so a failed parse is left to the second look.
    const QCoreApplication core(argc, argv);
    Parser options;
    options.parser.parse(QCoreApplication::arguments());
    if (options.parser.isSet(options.help)) {
        std::cout << options.parser.helpText().toStdString();
    } else if (options.parser.isSet(options.version)) {
        std::cout << "tavrel " << VersionRecord::FileVersion << '\n';
    } else {
        return std::nullopt;
    }
    std::cout.flush();
    return std::cout ? 0 : 1;
}

std::optional<int> RefuseLeftoverArguments(const QStringList& arguments) {
    Parser options;
    if (options.parser.parse(arguments) && options.parser.positionalArguments().isEmpty()) {
        return std::nullopt;
    }
    const QString problem = options.parser.errorText().isEmpty()
                                ? QStringLiteral("unexpected argument \"%1\"")
                                      .arg(options.parser.positionalArguments().constFirst())
                                : options.parser.errorText();
    std::cerr << "tavrel: " << problem.toStdString() << "\nTry 'tavrel --help'.\n";
    return ExitUsage;
}

}  // namespace tavrel
