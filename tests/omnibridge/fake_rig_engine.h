// The rig engine as the window's tests play it: a preset answer to the check, readings the
// test sets per rig (raising the events the real engine would raise for that change), and a
// record of what the window asked of the engine.
#pragma once

#include <array>
#include <vector>

#include "engine/rig_engine.h"
#include "engine/rig_poller.h"

namespace korvel::omnibridge {

class FakeRigEngine : public RigEngine {
  public:
    EngineCheck check() const override { return checkAnswer; }
    void start() override { ++starts; }
    void stop() override { ++stops; }
    void selectRig(int rigNumber) override { selections.push_back(rigNumber); }
    RigReading rig(int rigNumber) const override {
        return rigNumber == 1 || rigNumber == 2 ? readings[rigNumber - 1] : RigReading{};
    }
    void showSetup(int rigNumber) override { setups.push_back(rigNumber); }

    // The rig's reading becomes `reading`; the events of what changed follow.
    void report(int rigNumber, const RigReading& reading) {
        const ReadingChanges changes = changesBetween(readings[rigNumber - 1], reading);
        readings[rigNumber - 1] = reading;
        if (changes.status && onStatusChange)
            onStatusChange(rigNumber);
        if (changes.params != 0 && onParamsChange)
            onParamsChange(rigNumber, changes.params);
    }
    void reportOnLine(int rigNumber, std::int64_t rxHz, std::int64_t txHz, RigMode mode) {
        report(rigNumber, {RigState::OnLine, "Rig on line", rxHz, txHz, mode});
    }

    EngineCheck checkAnswer{true, "Hamlib"};
    std::array<RigReading, 2> readings;
    int starts = 0;
    int stops = 0;
    std::vector<int> selections;
    std::vector<int> setups;
};

}  // namespace korvel::omnibridge
