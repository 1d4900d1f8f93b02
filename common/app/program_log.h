// A program's log file: $XDG_STATE_HOME/korvel/PROGRAM.log (by default
// ~/.local/state/korvel/PROGRAM.log), bounded in size with one older file kept
// (PROGRAM.1.log), each line with its time to the millisecond and its level. It holds what
// standard error shows (which still shows it): the suite's own log lines, Qt's messages and
// anything written to std::cerr, and at debug level the serial traffic each way. A folder
// or file that cannot be written costs the file, never the program: standard error goes on.
// A second copy of the program running at the same time writes PROGRAM-2.log (see LogClaim).
// Started by ProgramStart in each main; tests start it on a folder and a small bound.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "log/log.h"

namespace spdlog {
class logger;
}

namespace korvel::app {

class LogClaim;

// $XDG_STATE_HOME/korvel, else ~/.local/state/korvel.
std::string logFolder();

class ProgramLog {
  public:
    static constexpr std::size_t defaultBound = 2 * 1024 * 1024;

    ProgramLog(const std::string& program, log::Level level,
               const std::string& folder = logFolder(), std::size_t bound = defaultBound);
    ~ProgramLog();
    ProgramLog(const ProgramLog&) = delete;
    ProgramLog& operator=(const ProgramLog&) = delete;

    const std::string& path() const { return path_; }
    // Whether the file could be opened (otherwise only standard error shows the log).
    bool fileOpen() const { return fileOpen_; }
    void flush();

  private:
    class StderrTee;
    std::unique_ptr<LogClaim> claim_;
    std::string path_;
    bool fileOpen_ = false;
    std::shared_ptr<spdlog::logger> logger_;
    std::unique_ptr<StderrTee> tee_;
};

}  // namespace korvel::app
