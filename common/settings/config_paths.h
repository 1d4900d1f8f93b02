// Where the suite keeps its files: the configuration folder under XDG_CONFIG_HOME (default
// ~/.config) and the shipped data folder beside the programs (../share/korvel from bin/).
#pragma once

#include <string>

namespace korvel::paths {

// $XDG_CONFIG_HOME/korvel, or $HOME/.config/korvel.
std::string configFolder();
// A file in the configuration folder, such as "Dovrel.ini" or "ports.ini".
std::string configFile(const std::string& name);
// The per-user settings store of one application: configFolder()/store/<App>.ini.
std::string storeFile(const std::string& application);

// The folder of the running executable (from /proc/self/exe).
std::string executableFolder();
// The shipped data folder: KORVEL_DATA_DIR when set, else <executable folder>/../share/korvel.
std::string dataFolder();

}  // namespace korvel::paths
