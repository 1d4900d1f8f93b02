/*
 * Sets up a program's log: one spdlog logger writes each line to standard error and, when the
 * folder and a claimed name allow, to a size-bounded rotating file with one older file kept. The
 * constructor then routes the suite's log::write, Qt's message handler and std::cerr into that
 * logger, in that order. The destructor undoes them in reverse, restoring std::cerr first and
 * clearing the sink before the last flush. The sink holds only a weak pointer to the logger, so a
 * line that arrives once the logger is gone is dropped.
 */
#include "app/program_log.h"

#include "app/log_claim.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <QString>
#include <QtGlobal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <streambuf>

namespace korvel::app {

namespace {

// Error, and any value outside the four cases, maps to err.
spdlog::level::level_enum toSpdlog(log::Level level) {
    switch (level) {
        case log::Level::Debug:
            return spdlog::level::debug;
        case log::Level::Info:
            return spdlog::level::info;
        case log::Level::Warning:
            return spdlog::level::warn;
        case log::Level::Error:
            break;
    }
    return spdlog::level::err;
}

// Debug and info keep their level and warnings stay warnings; critical and fatal become errors. A
// fatal message still ends the program, after it is logged.
void qtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    const log::Level level = type == QtDebugMsg     ? log::Level::Debug
                             : type == QtInfoMsg    ? log::Level::Info
                             : type == QtWarningMsg ? log::Level::Warning
                                                    : log::Level::Error;
    log::write(level, message.toStdString());
    if (type == QtFatalMsg)
        std::abort();
}

}  // namespace

// Lines written to std::cerr become log lines (at warning level); the log's own standard
// error sink writes to the C stream, so nothing comes round again.
class ProgramLog::StderrTee : public std::streambuf {
  public:
    // Takes over std::cerr's buffer at once and remembers the old one to put back on destruction.
    // A partial line left at that point is still logged.
    StderrTee() : previous_(std::cerr.rdbuf(this)) {}
    ~StderrTee() override {
        std::cerr.rdbuf(previous_);
        if (!line_.empty())
            log::write(log::Level::Warning, line_);
    }

  protected:
    int_type overflow(int_type c) override {
        if (c != traits_type::eof())
            take(static_cast<char>(c));
        return traits_type::not_eof(c);
    }
    // Every character goes through take, so bulk writes split into lines the same way single
    // characters do.
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        for (std::streamsize i = 0; i < n; ++i)
            take(s[i]);
        return n;
    }

  private:
    void take(char c) {
        std::string done;
        {
            std::lock_guard lock(mutex_);
            // A line that never ends (bytes written without a line end) goes out in pieces.
            if (c != '\n') {
                line_ += c;
                if (line_.size() < pieceLimit)
                    return;
            }
            done.swap(line_);
        }
        // The write happens after the lock is released, so mutex_ guards only line_.
        log::write(log::Level::Warning, done);
    }
    static constexpr std::size_t pieceLimit = 4096;
    std::streambuf* previous_;
    std::mutex mutex_;
    std::string line_;
};

std::string logFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    // Only an absolute XDG_STATE_HOME is used. An empty or relative value falls back to HOME, and
    // with no HOME to the current directory.
    if (state && *state == '/')
        return std::string(state) + "/korvel";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/state/korvel";
}

ProgramLog::ProgramLog(const std::string& program, log::Level level, const std::string& folder,
                       std::size_t bound)
    : path_(folder + "/" + program + ".log") {
    auto toStderr = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    toStderr->set_pattern("%v");
    std::vector<spdlog::sink_ptr> sinks{toStderr};
    std::string problem;
    try {
        std::error_code error;
        // Errors from creating the folder are ignored here. An unusable folder shows up instead as
        // an exception from the file sink, which is caught below.
        std::filesystem::create_directories(folder, error);
        claim_ = std::make_unique<LogClaim>(folder, program);
        path_ = claim_->path();
        // With one backup file, reaching the bound renames the file to PROGRAM.1.log and starts a
        // fresh one.
        auto file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path_, bound, 1);
        file->set_pattern("%Y-%m-%d %H:%M:%S.%e %-7l %v");
        sinks.push_back(file);
        fileOpen_ = true;
    } catch (const std::exception& e) {
        problem = e.what();
    }
    logger_ = std::make_shared<spdlog::logger>(program, sinks.begin(), sinks.end());
    logger_->set_level(toSpdlog(level));
    // Every line reaches the file at once: a program that crashes leaves its last words.
    logger_->flush_on(spdlog::level::debug);
    std::weak_ptr<spdlog::logger> weak = logger_;
    log::setSink(
        [weak](log::Level lineLevel, std::string_view text) {
            if (auto logger = weak.lock())
                logger->log(toSpdlog(lineLevel), "{}", log::printableText(text));
        },
        level);
    qInstallMessageHandler(qtMessage);
    // The tee comes last, so anything written to std::cerr from here on already has a sink to
    // reach.
    tee_ = std::make_unique<StderrTee>();
    if (!fileOpen_)
        log::write(log::Level::Warning,
                   program + ": no log file at " + path_ + " (" + problem + ")");
}

ProgramLog::~ProgramLog() {
    // std::cerr gets its buffer back, logging any partial line, while the sink still exists.
    tee_.reset();
    qInstallMessageHandler(nullptr);
    log::clearSink();
    logger_->flush();
}

void ProgramLog::flush() {
    logger_->flush();
}

}  // namespace korvel::app
