// The command line every program of the suite understands: --help (-h) and --version (-v),
// which print and end the program before any window or device is touched (they work without
// a display), and --log-level error|warning|info|debug, how much goes to the program's log.
// Qt's own options (-platform, -style, ...) pass through to the application. Each main calls
// it through ProgramStart before its QApplication exists.
#pragma once

#include <QStringList>
#include <string>

#include "log/log.h"

namespace korvel::app {

struct ProgramInfo {
    std::string name;         // the executable: "korvel"
    std::string description;  // one line: what the program is
};

struct CommandLine {
    // Set when the program should end at once with this code (help, version, a bad option),
    // after printing `output` on standard output and `error` on standard error.
    bool exitNow = false;
    int exitCode = 0;
    std::string output;
    std::string error;
    log::Level logLevel = log::Level::Info;
};

// `arguments` as the program got them, the program's path first.
CommandLine parseCommandLine(const QStringList& arguments, const ProgramInfo& program);

// The same for main's arguments; prints and exits when the command line says so.
CommandLine handleCommandLine(int argc, char** argv, const ProgramInfo& program);

}  // namespace korvel::app
