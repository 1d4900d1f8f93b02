// --help (-h) and --version (-v) of the simulators and the link peer, as the first argument
// (later ones may be values, such as a command to send): help prints the tool's usage on
// standard output, version the suite's version; both end the tool with 0.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "korvel/version.h"

namespace korvel::tools {

inline void handleHelpAndVersion(int argc, char** argv, const char* name, const char* usage) {
    if (argc < 2)
        return;
    const char* arg = argv[1];
    if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
        std::fputs(usage, stdout);
        std::exit(0);
    }
    if (std::strcmp(arg, "--version") == 0 || std::strcmp(arg, "-v") == 0) {
        std::printf("%s %s\n", name, versionText);
        std::exit(0);
    }
}

}  // namespace korvel::tools
