/*
 * Runs the Hamlib worker thread and hands its results to the user-interface thread. start() copies
 * both slots' configurations into Shared and launches run(). selectRig() and reconfigure() change
 * Shared under its mutex and set woken, so the worker's wait ends early. stop() sets stopping and
 * joins. The worker owns both connections and pollers, polls only the selected slot, and posts
 * readings that differ from the last posted one; deliver() then stores and announces them.
 */
#include "hamlib/hamlib_engine.h"

#include <hamlib/rig.h>

#include <chrono>

#include "engine/rig_poller.h"
#include "hamlib/hamlib_connection.h"
#include "hamlib/hamlib_models.h"

namespace korvel::omnibridge {

HamlibEngine::HamlibEngine(SettingsStore& store, Post post, std::string builtVersion)
    : store_(store),
      post_(std::move(post)),
      builtVersion_(std::move(builtVersion)),
      alive_(std::make_shared<HamlibEngine*>(this)) {}

HamlibEngine::~HamlibEngine() {
    // stop() joins the worker first, so nothing more is posted; resetting alive_ then turns work
    // still queued into no-ops.
    stop();
    alive_.reset();
}

EngineCheck HamlibEngine::check() const {
    return {sameHamlibVersion(hamlibRuntimeVersion(), builtVersion_), "Hamlib"};
}

void HamlibEngine::start() {
    // A second start() while the worker runs does nothing.
    if (worker_.joinable())
        return;
    {
        std::lock_guard lock(shared_.mutex);
        shared_.stopping = false;
        // Slot n goes into configs[n-1], so the worker configures both pollers on its first pass.
        for (int n = 1; n <= 2; ++n)
            shared_.configs[n - 1] = readRigConfig(store_, n);
    }
    worker_ = std::thread([this] { run(); });
}

void HamlibEngine::stop() {
    if (!worker_.joinable())
        return;
    {
        std::lock_guard lock(shared_.mutex);
        shared_.stopping = true;
    }
    shared_.wake.notify_all();
    worker_.join();
}

void HamlibEngine::selectRig(int rigNumber) {
    if (!valid(rigNumber))
        return;
    {
        std::lock_guard lock(shared_.mutex);
        shared_.selected = rigNumber;
        // Setting woken ends the worker's wait at once, so the newly selected slot is polled
        // without waiting out the interval.
        shared_.woken = true;
    }
    shared_.wake.notify_all();
}

void HamlibEngine::reconfigure(int rigNumber) {
    if (!valid(rigNumber))
        return;
    // The store is read here, on the calling thread; the worker only sees the finished
    // configuration.
    const RigConfig config = readRigConfig(store_, rigNumber);
    {
        std::lock_guard lock(shared_.mutex);
        shared_.configs[rigNumber - 1] = config;
        shared_.woken = true;
    }
    shared_.wake.notify_all();
}

RigReading HamlibEngine::rig(int rigNumber) const {
    // Numbers other than 1 and 2 give an empty reading.
    return valid(rigNumber) ? readings_[rigNumber - 1] : RigReading{};
}

void HamlibEngine::showSetup(int rigNumber) {
    if (valid(rigNumber) && onSetupRequested)
        onSetupRequested(rigNumber);
}

void HamlibEngine::deliver(int rigNumber, const RigReading& reading, int changedParams,
                           bool statusChanged) {
    // The reading is stored before the callbacks run, so a callback that asks rig() already sees
    // it.
    readings_[rigNumber - 1] = reading;
    if (statusChanged && onStatusChange)
        onStatusChange(rigNumber);
    if (changedParams != 0 && onParamsChange)
        onParamsChange(rigNumber, changedParams);
}

void HamlibEngine::run() {
    std::weak_ptr<HamlibEngine*> alive = alive_;
    auto postToEngine = [this, alive](std::function<void(HamlibEngine&)> work) {
        post_([alive, work = std::move(work)] {
            if (auto engine = alive.lock())
                work(**engine);
        });
    };

    rig_set_debug(RIG_DEBUG_NONE);
    // The list is made once per start of the worker and handed over by value; models() stays empty
    // until this work has run.
    postToEngine([models = hamlibModels()](HamlibEngine& engine) { engine.models_ = models; });

    std::array<HamlibConnection, 2> connections;
    std::array<RigPoller, 2> pollers{RigPoller(connections[0]), RigPoller(connections[1])};
    std::array<RigReading, 2> published;
    while (true) {
        int selected = 1;
        {
            std::lock_guard lock(shared_.mutex);
            if (shared_.stopping)
                break;
            selected = shared_.selected;
            for (std::size_t i = 0; i < 2; ++i) {
                // Each configuration is taken once and then reset, so a poller is reconfigured
                // only after start() or reconfigure() has put in a new one.
                if (shared_.configs[i])
                    pollers[i].configure(*shared_.configs[i]);
                shared_.configs[i].reset();
            }
            // Cleared before polling, so a wake that arrives during the poll still cuts the next
            // wait short.
            shared_.woken = false;
        }
        RigPoller& poller = pollers[static_cast<std::size_t>(selected - 1)];
        // 2 - selected is the other slot's index (selected 1 gives 1, selected 2 gives 0); that
        // poller is released on every pass.
        pollers[static_cast<std::size_t>(2 - selected)].release();

        const RigReading& reading = poller.poll();
        RigReading& last = published[static_cast<std::size_t>(selected - 1)];
        // last is updated on the worker, so a poll whose reading matches the last one posted for
        // this slot posts nothing.
        const ReadingChanges changes = changesBetween(last, reading);
        if (changes.status || changes.params != 0) {
            last = reading;
            postToEngine([selected, reading, changes](HamlibEngine& engine) {
                engine.deliver(selected, reading, changes.params, changes.status);
            });
        }

        std::unique_lock lock(shared_.mutex);
        // Waits up to pollIntervalMs, or less when stop(), selectRig() or reconfigure() has set
        // its flag.
        shared_.wake.wait_for(lock, std::chrono::milliseconds(pollIntervalMs),
                              [this] { return shared_.stopping || shared_.woken; });
    }
    for (RigPoller& poller : pollers)
        poller.release();
}

}  // namespace korvel::omnibridge
