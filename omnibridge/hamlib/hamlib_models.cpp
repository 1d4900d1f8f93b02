/*
 * Builds the sorted list of every Hamlib model and compares the run-time Hamlib version with the
 * built one by major and minor number. hamlibModels loads all backends, then walks them with
 * addModel as the callback. addModel copies each model's number, maker, name and port kind into
 * the vector passed through the data pointer.
 */
#include "hamlib/hamlib_models.h"

#include <hamlib/rig.h>

#include <cctype>
#include <regex>

namespace korvel::omnibridge {

namespace {

// TCP and UDP both become Network; any port type not listed falls into Other.
PortKind portKindOf(rig_port_t port) {
    switch (port) {
        case RIG_PORT_NONE:
            return PortKind::None;
        case RIG_PORT_SERIAL:
            return PortKind::Serial;
        case RIG_PORT_NETWORK:
        case RIG_PORT_UDP_NETWORK:
            return PortKind::Network;
        default:
            return PortKind::Other;
    }
}

int addModel(const rig_caps* caps, rig_ptr_t data) {
    auto* models = static_cast<std::vector<RigModel>*>(data);
    RigModel model;
    model.number = static_cast<int>(caps->rig_model);
    // A null maker or name is stored as empty.
    model.maker = caps->mfg_name ? caps->mfg_name : "";
    model.name = caps->model_name ? caps->model_name : "";
    model.port = portKindOf(caps->port_type);
    models->push_back(std::move(model));
    return 1;  // go on
}

}  // namespace

std::vector<RigModel> hamlibModels() {
    std::vector<RigModel> models;
    rig_load_all_backends();
    rig_list_foreach(addModel, &models);
    sortModels(models);
    return models;
}

std::string majorMinor(const std::string& versionText) {
    // The first digits.digits pair wins: "4.6.2" gives "4.6", and text with no such pair gives
    // empty.
    static const std::regex version(R"((\d+)\.(\d+))");
    std::smatch match;
    if (!std::regex_search(versionText, match, version))
        return {};
    return match[1].str() + "." + match[2].str();
}

bool sameHamlibVersion(const std::string& runtimeVersion, const std::string& builtVersion) {
    const std::string runtime = majorMinor(runtimeVersion);
    // A run-time text without a version never matches, even when the built one has none either.
    return !runtime.empty() && runtime == majorMinor(builtVersion);
}

std::string hamlibRuntimeVersion() {
    return hamlib_version;
}

}  // namespace korvel::omnibridge
