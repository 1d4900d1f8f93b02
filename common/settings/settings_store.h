// The per-user settings store: text values found by application, section and key, with a
// default for what was never stored. The programs use the ini-backed store; tests may use
// the in-memory one.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "settings/profile_file.h"

namespace korvel {

class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    virtual std::string get(const std::string& application, const std::string& section,
                            const std::string& key, const std::string& fallback = {}) const = 0;
    virtual void save(const std::string& application, const std::string& section,
                      const std::string& key, const std::string& value) = 0;
};

// One ini file per application in the store folder (see paths::storeFile); values are kept
// whole, exactly as saved.
class IniSettingsStore : public SettingsStore {
  public:
    // `folder` empty: the configuration folder's store/ folder.
    explicit IniSettingsStore(std::string folder = {});
    std::string get(const std::string& application, const std::string& section,
                    const std::string& key, const std::string& fallback = {}) const override;
    void save(const std::string& application, const std::string& section, const std::string& key,
              const std::string& value) override;

  private:
    ProfileFile fileOf(const std::string& application) const;
    std::string folder_;
};

class MemorySettingsStore : public SettingsStore {
  public:
    std::string get(const std::string& application, const std::string& section,
                    const std::string& key, const std::string& fallback = {}) const override {
        auto found = values_.find({application, section, key});
        return found == values_.end() ? fallback : found->second;
    }
    void save(const std::string& application, const std::string& section, const std::string& key,
              const std::string& value) override {
        values_[{application, section, key}] = value;
    }
    bool has(const std::string& application, const std::string& section,
             const std::string& key) const {
        return values_.count({application, section, key}) > 0;
    }

  private:
    std::map<std::tuple<std::string, std::string, std::string>, std::string> values_;
};

}  // namespace korvel
