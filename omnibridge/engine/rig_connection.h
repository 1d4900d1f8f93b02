// One rig as the poller talks to it: open with a configuration, read the receive and transmit
// frequencies and the mode, close. HamlibConnection is the real one (libhamlib); the tests use
// a scripted double. Every call may block up to the rig's timeout, so only the engine's worker
// thread makes them.
#pragma once

#include <string>

#include "engine/rig_config.h"
#include "engine/rig_engine.h"

namespace korvel::omnibridge {

struct OpenResult {
    enum class Kind { Opened, UnknownModel, Failed };
    Kind kind = Kind::Failed;
    std::string error;  // what the library said, for Failed
};

struct ReadResult {
    bool ok = false;
    double rxHz = 0;
    double txHz = 0;
    RigMode mode = RigMode::Unknown;
    std::string error;  // for a failed read
    // Split is on but this radio's transmit frequency cannot be read without switching its
    // VFOs: txHz holds the receive frequency.
    bool txNotReadable = false;
};

class RigConnection {
  public:
    virtual ~RigConnection() = default;
    virtual OpenResult open(const RigConfig& config) = 0;
    virtual ReadResult read() = 0;
    // Closes an open rig; nothing when it is closed.
    virtual void close() = 0;
};

}  // namespace korvel::omnibridge
