// The commands that change the simulated radio while it runs, one per line on standard input
// or on the control socket:
//   freq a|b|mem HZ      set a VFO's (or the memory channel's) frequency in hertz
//   vfo a|b              receive on VFO A or B (leaves memory mode)
//   split on|off         transmit on the other VFO
//   memory on|off        memory mode (the radio reports the memory channel)
//   pace on|off | pace CHARS_PER_SECOND
//   split-reply N [GAP_MS]  cut each reply after N characters (0: whole replies)
//   state                print the state
//   received             print how many bytes the far end has sent so far
//   quit                 end the simulator
// Each command answers one line: "ok", the state, or "error: " and what is wrong.
#pragma once

#include <string>

#include "paced_output.h"
#include "rig_state.h"

namespace rigsim {

struct ControlTarget {
    RigState& state;
    PacedOutput& output;
    long lineRate;             // characters a second when pacing is switched on
    std::size_t received = 0;  // bytes read from the line so far
    bool quit = false;
};

std::string runControlCommand(const std::string& line, ControlTarget& target);

std::string describe(const RigState& state);

}  // namespace rigsim
