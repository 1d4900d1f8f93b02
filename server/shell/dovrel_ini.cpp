/*
 * Resolves the full path of Dovrel.ini in the configuration folder.
 */
#include "shell/dovrel_ini.h"

#include "settings/config_paths.h"

namespace dovrel::ini {

std::string defaultPath() {
    return korvel::paths::configFile("Dovrel.ini");
}

}  // namespace dovrel::ini
