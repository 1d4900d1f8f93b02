// The process snapshot read from a proc file system: for each numeric folder, the file name of
// the executable (the target of exe, else the short name in comm) and argv[0] (the first entry
// of cmdline). Processes that vanish or cannot be read while the snapshot is taken are skipped
// or given what could be read. Used by DesktopServices; the root is a parameter for tests.
#pragma once

#include <string>
#include <vector>

#include "desktop/desktop.h"

namespace korvel::desktop {

std::vector<ProcessInfo> readProcessSnapshot(const std::string& procRoot = "/proc");

}  // namespace korvel::desktop
