/*
 * Turns a program's arguments into a CommandLine. QCommandLineParser knows help, version and
 * log-level, and also Qt's own options, hidden from help. The checks run in a fixed order (parse
 * errors, help, version, stray positional arguments, log level), and each stops with exitNow set.
 * parseCommandLine only fills in text and codes and never prints or exits. handleCommandLine
 * converts main's argv, calls it, and does the printing and exiting itself.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <cstdio>
#include <cstdlib>

#include "korvel/version.h"

namespace korvel::app {

namespace {

// Options QApplication takes for itself; accepted here and left to it.
const char* const qtOptionsWithValue[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",   "qmljsdebugger",
    "style",       "stylesheet",         "display",       "geometry", "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session"};
// Qt options that take no value. Registering both lists keeps the parser from rejecting them as
// unknown; their values are never read here.
const char* const qtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// Case and surrounding spaces are ignored, so " Debug " gives Debug. Any other name gives nullopt,
// which the caller reports as an error.
std::optional<log::Level> levelNamed(const QString& name) {
    const QString wanted = name.trimmed().toLower();
    if (wanted == QLatin1String("error"))
        return log::Level::Error;
    if (wanted == QLatin1String("warning"))
        return log::Level::Warning;
    if (wanted == QLatin1String("info"))
        return log::Level::Info;
    if (wanted == QLatin1String("debug"))
        return log::Level::Debug;
    return std::nullopt;
}

}  // namespace

CommandLine parseCommandLine(const QStringList& arguments, const ProgramInfo& program) {
    CommandLine result;
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromStdString(program.description));
    // In this mode a single-dash word such as -platform is read as the long option platform rather
    // than as a run of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({"h", "help"}, "Show this help and exit.");
    const QCommandLineOption version({"v", "version"}, "Show the version and exit.");
    // The default of info means a command line without --log-level passes the level check below.
    const QCommandLineOption logLevel(
        "log-level",
        "How much goes to the log: error, warning, info (the default) or debug (also the serial "
        "traffic each way).",
        "level", "info");
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(logLevel);
    for (const char* name : qtOptionsWithValue) {
        QCommandLineOption option(name, "", "value");
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : qtFlags) {
        QCommandLineOption option(name, "");
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    const std::string name = program.name;
    // A parse failure, such as an unknown option or a value-taking option without its value, exits
    // with code 2 and the parser's own message.
    if (!parser.parse(arguments)) {
        result.exitNow = true;
        result.exitCode = 2;
        result.error = name + ": " + parser.errorText().toStdString() + "\nTry '" + name +
                       " --help' for more information.\n";
        return result;
    }
    if (parser.isSet(help)) {
        // The parser's text after its own usage line, which names the executable by its path.
        QString text = parser.helpText();
        // Drops everything up to and including the first line end. If there is none, indexOf gives
        // -1 and the whole text is kept.
        text = text.mid(text.indexOf('\n') + 1);
        result.exitNow = true;
        result.output = "Usage: " + name + " [options]\n" + text.toStdString();
        result.output += "\nThe log is $XDG_STATE_HOME/korvel/" + name +
                         ".log (by default ~/.local/state/korvel/" + name + ".log).\n";
        return result;
    }
    if (parser.isSet(version)) {
        result.exitNow = true;
        result.output = name + " " + versionText + "\n";
        return result;
    }
    // Checked after help and version, so "korvel --help extra" still prints help. Otherwise only
    // the first stray argument is named.
    if (!parser.positionalArguments().isEmpty()) {
        result.exitNow = true;
        result.exitCode = 2;
        result.error = name + ": unexpected argument '" +
                       parser.positionalArguments().constFirst().toStdString() + "'\nTry '" + name +
                       " --help' for more information.\n";
        return result;
    }
    const auto level = levelNamed(parser.value(logLevel));
    if (!level) {
        result.exitNow = true;
        result.exitCode = 2;
        result.error = name + ": unknown log level '" + parser.value(logLevel).toStdString() +
                       "': use error, warning, info or debug\n";
        return result;
    }
    result.logLevel = *level;
    return result;
}

CommandLine handleCommandLine(int argc, char** argv, const ProgramInfo& program) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    CommandLine line = parseCommandLine(arguments, program);
    if (line.exitNow) {
        std::fputs(line.output.c_str(), stdout);
        std::fputs(line.error.c_str(), stderr);
        std::fflush(stdout);
        // exitCode stays 0 for help and version, so those end successfully after their text is
        // flushed.
        std::exit(line.exitCode);
    }
    return line;
}

}  // namespace korvel::app
