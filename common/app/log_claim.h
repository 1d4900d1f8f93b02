// Which log file a program writes when another copy of it (in another desktop session, or a
// test run beside another) may be writing one in the same folder. Two copies rotating one
// file each rename the other's lines away, so the log would keep a few lines of each. Each
// copy claims its file name with a lock held for its whole run: the first takes PROGRAM.log,
// a second PROGRAM-2.log, and so on; a name is free again when its copy ends. Used by
// ProgramLog.
#pragma once

#include <string>

namespace korvel::app {

class LogClaim {
  public:
    // Claims the first free name in `folder` (which exists). Where no lock can be taken (a
    // folder that cannot be written, every name held), the name is PROGRAM.log unclaimed.
    LogClaim(const std::string& folder, const std::string& program);
    ~LogClaim();
    LogClaim(const LogClaim&) = delete;
    LogClaim& operator=(const LogClaim&) = delete;

    // The log file's path: FOLDER/PROGRAM.log or FOLDER/PROGRAM-N.log.
    const std::string& path() const { return path_; }

    static constexpr int names = 9;

  private:
    std::string path_;
    int lock_ = -1;
};

}  // namespace korvel::app
