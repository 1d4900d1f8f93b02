/*
 * Builds the suite's file paths from environment variables and the running executable's location;
 * nothing here creates or checks a folder.
 */
#include "settings/config_paths.h"

#include <cstdlib>
#include <filesystem>

namespace korvel::paths {

namespace {
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string{};
}
}  // namespace

std::string configFolder() {
    // An unset variable and an empty one both fall back; with HOME unset too the base becomes
    // "/.config".
    std::string base = environment("XDG_CONFIG_HOME");
    if (base.empty())
        base = environment("HOME") + "/.config";
    return base + "/korvel";
}

std::string configFile(const std::string& name) {
    return configFolder() + "/" + name;
}

std::string storeFile(const std::string& application) {
    return configFolder() + "/store/" + application + ".ini";
}

std::string executableFolder() {
    std::error_code error;
    auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // When /proc/self/exe cannot be read, the current working folder is used.
    if (error)
        return ".";
    return executable.parent_path().string();
}

std::string dataFolder() {
    std::string overridden = environment("KORVEL_DATA_DIR");
    if (!overridden.empty())
        return overridden;
    // For an executable in /usr/bin, /usr/bin/../share/korvel normalizes to /usr/share/korvel.
    return (std::filesystem::path(executableFolder()) / ".." / "share" / "korvel")
        .lexically_normal()
        .string();
}

}  // namespace korvel::paths
