/*
 * Maps a rig slot number to its "RigN" section under storeApplication and converts Model, Port and
 * Speed between stored text and RigConfig. Only rig 1 has non-empty defaults.
 */
#include "engine/rig_config.h"

#include "text/basic_text.h"

namespace korvel::omnibridge {

namespace {
// Zero, negative and unparsable text all become 0: "-5" and "abc" give 0, while "9600" gives 9600.
int wholeNumber(const std::string& value) {
    const auto number = text::toInt32(value);
    return number && *number > 0 ? *number : 0;
}
}  // namespace

std::string rigSection(int rigNumber) {
    return "Rig" + std::to_string(rigNumber);
}

RigConfig readRigConfig(const SettingsStore& store, int rigNumber) {
    const std::string section = rigSection(rigNumber);
    const bool first = rigNumber == 1;
    RigConfig config;
    // Rig 1's default is the text of netRigctlModel; any other slot's default is "0", which reads
    // as not configured.
    config.model = wholeNumber(store.get(storeApplication, section, "Model",
                                         first ? std::to_string(netRigctlModel) : "0"));
    config.port = store.get(storeApplication, section, "Port", first ? defaultRigctldAddress : "");
    config.speed = wholeNumber(store.get(storeApplication, section, "Speed", "0"));
    return config;
}

void saveRigConfig(SettingsStore& store, int rigNumber, const RigConfig& config) {
    const std::string section = rigSection(rigNumber);
    store.save(storeApplication, section, "Model", std::to_string(config.model));
    // Port is saved as given; the poller is what refuses a port longer than maxPortLength.
    store.save(storeApplication, section, "Port", config.port);
    store.save(storeApplication, section, "Speed", std::to_string(config.speed));
}

}  // namespace korvel::omnibridge
