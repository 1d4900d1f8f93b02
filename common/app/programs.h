// The suite's programs as their command lines and manual pages name and describe them.
#pragma once

#include "app/command_line.h"

namespace korvel::app::programs {

// The name is what help, version and error messages show, and it is the base name of the log file.
inline const ProgramInfo korvel{
    "korvel",
    "Korvel drives an Alpha 87A linear amplifier over its serial line and keeps its band and\n"
    "segment in step with the transceiver's frequency."};
// Descriptions break at \n and appear in --help as written.
inline const ProgramInfo dovrel{
    "dovrel",
    "Dovrel owns the transceiver's serial CAT line, polls or listens to it, and publishes the\n"
    "transceiver's frequency to Korvel."};
inline const ProgramInfo dovrel3{
    "dovrel3",
    "Dovrel3 takes the transceiver's frequency from a Hamlib rig server and publishes it to\n"
    "Korvel as Dovrel does."};
inline const ProgramInfo dovrel1{
    "dovrel1",
    "Dovrel1 offers Dovrel's published items, republishes a poked value and watches a key\n"
    "combination."};

}  // namespace korvel::app::programs
