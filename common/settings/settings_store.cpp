/*
 * Gives each application its own ProfileFile, made by fileOf on first use and kept in files_ for
 * the store's life, and passes every get, save, hold and commit to that file. A file first used
 * after holdWrites is held as soon as it is made, so saves between holdWrites and commit are
 * written by commit whichever file they reach first.
 */
#include "settings/settings_store.h"

#include "settings/config_paths.h"

namespace korvel {

IniSettingsStore::IniSettingsStore(std::string folder) : folder_(std::move(folder)) {}

ProfileFile& IniSettingsStore::fileOf(const std::string& application) const {
    auto& file = files_[application];
    if (!file) {
        file = std::make_unique<ProfileFile>(
            folder_.empty() ? paths::storeFile(application) : folder_ + "/" + application + ".ini");
        // The store's onProblem is looked up on each report, so a handler set after the file was
        // made still receives it.
        file->onProblem = [this](const std::string& problem) {
            if (onProblem)
                onProblem(problem);
        };
        if (held_)
            file->holdWrites();
    }
    return *file;
}

std::string IniSettingsStore::get(const std::string& application, const std::string& section,
                                  const std::string& key, const std::string& fallback) const {
    return fileOf(application).readRaw(section, key).value_or(fallback);
}

bool IniSettingsStore::save(const std::string& application, const std::string& section,
                            const std::string& key, const std::string& value) {
    return fileOf(application).write(section, key, value);
}

void IniSettingsStore::holdWrites() {
    held_ = true;
    for (auto& [application, file] : files_)
        file->holdWrites();
}

bool IniSettingsStore::commit() {
    held_ = false;
    bool all = true;
    for (auto& [application, file] : files_)
        all = file->commit() && all;
    return all;
}

}  // namespace korvel
