// The per-user settings store: text values found by application, section and key, with a
// default for what was never stored. The programs use the ini-backed store; tests may use
// the in-memory one. A store whose file cannot be read or written says so once through
// onProblem, naming the file; the values a program saves when it ends are held and written
// once a file by commit().
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "settings/profile_file.h"

namespace korvel {

class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    virtual std::string get(const std::string& application, const std::string& section,
                            const std::string& key, const std::string& fallback = {}) const = 0;
    // False when the value could not be stored (reported through onProblem).
    virtual bool save(const std::string& application, const std::string& section,
                      const std::string& key, const std::string& value) = 0;
    // Holds the saves that follow until commit(), which writes each file once.
    virtual void holdWrites() {}
    // False when a file could not be written (reported through onProblem).
    virtual bool commit() { return true; }
    // Runs once for each new problem with a file of the store.
    std::function<void(const std::string& problem)> onProblem;
};

// One ini file per application in the store folder (see paths::storeFile); values are kept
// whole, exactly as saved. Each file is parsed once and again only when it changed on disk.
class IniSettingsStore : public SettingsStore {
  public:
    // `folder` empty: the configuration folder's store/ folder.
    explicit IniSettingsStore(std::string folder = {});
    std::string get(const std::string& application, const std::string& section,
                    const std::string& key, const std::string& fallback = {}) const override;
    bool save(const std::string& application, const std::string& section, const std::string& key,
              const std::string& value) override;
    void holdWrites() override;
    bool commit() override;

  private:
    ProfileFile& fileOf(const std::string& application) const;
    std::string folder_;
    bool held_ = false;
    mutable std::map<std::string, std::unique_ptr<ProfileFile>> files_;
};

class MemorySettingsStore : public SettingsStore {
  public:
    std::string get(const std::string& application, const std::string& section,
                    const std::string& key, const std::string& fallback = {}) const override {
        auto found = values_.find({application, section, key});
        return found == values_.end() ? fallback : found->second;
    }
    bool save(const std::string& application, const std::string& section, const std::string& key,
              const std::string& value) override {
        if (!failure.empty()) {
            if (onProblem)
                onProblem(failure);
            return false;
        }
        values_[{application, section, key}] = value;
        return true;
    }
    bool has(const std::string& application, const std::string& section,
             const std::string& key) const {
        return values_.count({application, section, key}) > 0;
    }
    // Set to a problem text to make every save fail with it.
    std::string failure;

  private:
    std::map<std::tuple<std::string, std::string, std::string>, std::string> values_;
};

}  // namespace korvel
