// The text reply parsers: one reply of a Kenwood radio, of an FT-2000 (or UCX Log), or one
// frequency command of DX4Win to an antenna controller, read into the reading fields.
// Positions count from the first occurrence of the two-letter prefix anywhere in the reply.
// A prefix whose reply is too short to hold every character read for it (a logger's bare
// request such as "FB;", or a cut-off answer) changes no field. Called by the transceiver
// port once per framed reply.
#pragma once

#include <string>

#include "protocols/reading_fields.h"

namespace dovrel {

// Which prefixes of a reply were read into the fields.
struct RepliesFound {
    bool information = false;  // "IF"
    bool vfoA = false;         // "FA"
    bool vfoB = false;         // "FB"
    bool transmitVfo = false;  // "FT" (any digit, also one that changes nothing)
};

RepliesFound readKenwoodReply(const std::string& reply, ReadingFields& fields);
RepliesFound readYaesuReply(const std::string& reply, ReadingFields& fields);
RepliesFound readAntennaCommand(const std::string& reply, ReadingFields& fields);

// MM.kkk.hhh from the 8 characters at position + offset (1-based).
std::string dottedAt(const std::string& reply, long position);
// The five characters at `position`.
std::string khzAt(const std::string& reply, long position);

}  // namespace dovrel
