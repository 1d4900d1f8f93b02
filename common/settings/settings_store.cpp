#include "settings/settings_store.h"

#include "settings/config_paths.h"

namespace korvel {

IniSettingsStore::IniSettingsStore(std::string folder) : folder_(std::move(folder)) {}

ProfileFile IniSettingsStore::fileOf(const std::string& application) const {
    if (folder_.empty())
        return ProfileFile(paths::storeFile(application));
    return ProfileFile(folder_ + "/" + application + ".ini");
}

std::string IniSettingsStore::get(const std::string& application, const std::string& section,
                                  const std::string& key, const std::string& fallback) const {
    return fileOf(application).readRaw(section, key).value_or(fallback);
}

void IniSettingsStore::save(const std::string& application, const std::string& section,
                            const std::string& key, const std::string& value) {
    fileOf(application).write(section, key, value);
}

}  // namespace korvel
