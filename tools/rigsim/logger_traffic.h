// What a logging program's conversation looks like on the line Dovrel listens to: the
// logger's requests and the radio's answers (DX4Win with a Kenwood radio, an FT-2000, an
// IC-7000 or an IC-7800 on CI-V, UCX Log), or the frequency commands DX4Win sends to an
// antenna controller. One call gives the pieces of one polling round in the order they cross
// the line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rig_state.h"

namespace rigsim {

enum class Logger {
    Dx4WinKenwood,
    Dx4WinFt2000,
    Dx4WinIc7000,
    Dx4WinIc7800,
    UcxLog,
    AntennaCommands
};

// "dx4win-kenwood", "dx4win-ft2000", "dx4win-ic7000", "dx4win-ic7800", "ucx", "antenna".
std::optional<Logger> loggerNamed(const std::string& name);

// One round: request and answer pairs, each as its own piece.
std::vector<std::string> loggerRound(Logger logger, const RigState& state);

}  // namespace rigsim
