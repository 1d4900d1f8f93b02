// A rig reached through libhamlib: a rigctld over the network (model 2, NET rigctl) or a radio
// opened directly by its model number. Opens with short timeouts (1 s), no retries and no
// cache, so a rig that stops answering costs one timeout and every read is fresh. The transmit
// frequency is the split frequency while split is on, read only where that does not move the
// radio's VFOs (split_read.h), else the receive frequency.
// Used only on the engine's worker thread.
#pragma once

#include <hamlib/rig.h>

#include "engine/rig_connection.h"

namespace korvel::omnibridge {

// Hamlib's operating modes as the window tells them apart.
RigMode rigModeOf(rmode_t mode);

class HamlibConnection : public RigConnection {
  public:
    static constexpr int timeoutMs = 1000;

    HamlibConnection() = default;
    ~HamlibConnection() override;
    HamlibConnection(const HamlibConnection&) = delete;
    HamlibConnection& operator=(const HamlibConnection&) = delete;

    OpenResult open(const RigConfig& config) override;
    ReadResult read() override;
    void close() override;

  private:
    void cleanUp();

    RIG* rig_ = nullptr;
    RigConfig config_;
    bool open_ = false;
};

// Hamlib's text for an error code, without its line break.
std::string hamlibErrorText(int code);

}  // namespace korvel::omnibridge
