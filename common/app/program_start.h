// What every program does first, before its QApplication exists: read the command line
// (--help and --version print and end the program here, without a display) and start the
// program's log at the level it asks for, and keep freed large blocks from staying resident. A main
// holds one for its whole run:
//     const korvel::app::ProgramStart start(argc, argv, {"korvel", "..."});
#pragma once

#include "app/command_line.h"
#include "app/memory_return.h"
#include "app/program_log.h"

namespace korvel::app {

class ProgramStart {
  public:
    ProgramStart(int argc, char** argv, const ProgramInfo& program)
        : line_(handleCommandLine(argc, argv, program)), log_(program.name, line_.logLevel) {
        keepLargeBlocksReturnable();
    }
    const CommandLine& commandLine() const { return line_; }
    ProgramLog& log() { return log_; }

  private:
    CommandLine line_;
    ProgramLog log_;
};

}  // namespace korvel::app
