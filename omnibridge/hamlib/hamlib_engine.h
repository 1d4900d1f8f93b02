// The rig engine on libhamlib. A worker thread makes every Hamlib call: it loads the list of
// models once, then polls the selected rig slot about every 500 ms (RigPoller over a
// HamlibConnection) and posts each reading that changed to the user-interface thread, where
// the engine keeps the readings and raises StatusChange and ParamsChange. The slots'
// configurations come from the settings store (read on the user-interface thread at start
// and by reconfigure()). Held by Dovrel3's main; the window uses it as a RigEngine and the
// set-up window through models(), reconfigure() and onSetupRequested.
#pragma once

#include <array>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/rig_config.h"
#include "engine/rig_engine.h"
#include "engine/rig_models.h"
#include "settings/settings_store.h"

namespace korvel::omnibridge {

class HamlibEngine : public RigEngine {
  public:
    static constexpr int pollIntervalMs = 500;
    // Runs a function on the user-interface thread (called from the worker).
    using Post = std::function<void(std::function<void()>)>;

    // `builtVersion`: the Hamlib version the program was built against.
    HamlibEngine(SettingsStore& store, Post post, std::string builtVersion);
    ~HamlibEngine() override;
    HamlibEngine(const HamlibEngine&) = delete;
    HamlibEngine& operator=(const HamlibEngine&) = delete;

    EngineCheck check() const override;
    void start() override;
    void stop() override;
    void selectRig(int rigNumber) override;
    RigReading rig(int rigNumber) const override;
    void showSetup(int rigNumber) override;

    // Reads the slot's configuration from the store again; the rig is reopened with it.
    void reconfigure(int rigNumber);
    // Hamlib's models (empty until the worker has listed them).
    const std::vector<RigModel>& models() const { return models_; }

    // "Config TRX": the set-up window for this rig is wanted.
    std::function<void(int rigNumber)> onSetupRequested;

  private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable wake;
        bool stopping = false;
        bool woken = false;
        int selected = 1;
        std::array<std::optional<RigConfig>, 2> configs;
    };
    void run();
    void deliver(int rigNumber, const RigReading& reading, int changedParams, bool statusChanged);
    static bool valid(int rigNumber) { return rigNumber == 1 || rigNumber == 2; }

    SettingsStore& store_;
    Post post_;
    std::string builtVersion_;
    Shared shared_;
    std::thread worker_;
    // Posted work checks this before touching the engine, so work that arrives after the
    // engine has gone does nothing.
    std::shared_ptr<HamlibEngine*> alive_;
    std::array<RigReading, 2> readings_;
    std::vector<RigModel> models_;
};

}  // namespace korvel::omnibridge
