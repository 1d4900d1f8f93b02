// A rig slot's configuration as the operator keeps it in the settings store of application
// "Dovrel", section [Rig1] or [Rig2]: Model (the Hamlib model number, 0 = not configured),
// Port (a device path, or host:port for network models) and Speed (baud, serial models only;
// 0 = the model's own). Read by the engine when it starts and after the set-up window's OK,
// written by that window.
#pragma once

#include <string>

#include "settings/settings_store.h"

namespace korvel::omnibridge {

struct RigConfig {
    int model = 0;
    std::string port;
    int speed = 0;
    bool operator==(const RigConfig&) const = default;
};

inline constexpr const char* storeApplication = "Dovrel";
// The rig a fresh installation uses: model 2 (NET rigctl) on a rigctld on this machine.
inline constexpr int netRigctlModel = 2;
inline constexpr const char* defaultRigctldAddress = "localhost:4532";
// Longer port texts are no port (device paths and addresses are far shorter).
inline constexpr std::size_t maxPortLength = 255;

// "Rig1" or "Rig2".
std::string rigSection(int rigNumber);
// The stored configuration with the defaults for what was never stored (rig 1: model 2 at
// localhost:4532; rig 2: not configured). A Model or Speed that is not a whole number in
// range reads as 0.
RigConfig readRigConfig(const SettingsStore& store, int rigNumber);
void saveRigConfig(SettingsStore& store, int rigNumber, const RigConfig& config);

}  // namespace korvel::omnibridge
