// Hamlib's list of rig models, and whether the Hamlib found at run time is the one Dovrel3 was
// built against. The list is made on the engine's worker thread (it loads every backend).
#pragma once

#include <string>
#include <vector>

#include "engine/rig_models.h"

namespace korvel::omnibridge {

// Every model of every backend, sorted for the set-up window.
std::vector<RigModel> hamlibModels();

// "major.minor" of a version text such as "Hamlib 4.5.4 Jan 10 2023" or "4.5.4"; empty when
// the text holds no version.
std::string majorMinor(const std::string& versionText);
// The Hamlib in use has the major and minor version of `builtVersion` (the structures the
// program reads change between minor versions).
bool sameHamlibVersion(const std::string& runtimeVersion, const std::string& builtVersion);
// The version text of the Hamlib in use.
std::string hamlibRuntimeVersion();

}  // namespace korvel::omnibridge
