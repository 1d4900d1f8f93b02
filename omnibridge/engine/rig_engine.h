// The rig engine: the service behind which Dovrel3 reaches the transceiver. It holds two rig
// slots (1 and 2), polls the selected one away from the user-interface thread and reports on
// that thread, through onStatusChange and onParamsChange, only what has changed. The window
// (Form1) reads the last reading of a rig with rig(); "Config TRX" asks the engine for its own
// set-up window. HamlibEngine is the real engine; the tests drive the window with a double.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace korvel::omnibridge {

// Where a rig stands. Unknown until its first poll.
enum class RigState { Unknown, NotConfigured, PortNotAvailable, NotResponding, OnLine };

// The operating modes the window tells apart; every other mode the rig may report is Other,
// and Unknown means the rig has reported none.
enum class RigMode { Unknown, CW, LSB, USB, Other };

// What changed in a parameter event (flags).
namespace params {
inline constexpr int rxFrequency = 1;
inline constexpr int txFrequency = 2;
inline constexpr int mode = 4;
}  // namespace params

// The last known state of one rig. Frequencies in hertz; the transmit frequency is the
// transmit VFO's while split is on, else the receive frequency. When the rig goes off line,
// the frequencies and the mode keep their last values and only the state changes.
struct RigReading {
    RigState state = RigState::Unknown;
    std::string statusText;
    std::int64_t rxHz = 0;
    std::int64_t txHz = 0;
    RigMode mode = RigMode::Unknown;
};

// Whether the engine can run here, and the name of the library it runs on.
struct EngineCheck {
    bool canRun = false;
    std::string name;
};

class RigEngine {
  public:
    virtual ~RigEngine() = default;

    virtual EngineCheck check() const = 0;
    // Starts polling (the selected rig, rig 1 until selectRig says otherwise).
    virtual void start() = 0;
    // Stops polling and closes the rigs; returns when no rig call is under way any more.
    virtual void stop() = 0;
    // The rig to poll, 1 or 2; the other one is closed.
    virtual void selectRig(int rigNumber) = 0;
    // The last reading of rig 1 or 2 (an empty reading for any other number).
    virtual RigReading rig(int rigNumber) const = 0;
    // Opens the engine's own set-up window for the rig.
    virtual void showSetup(int rigNumber) = 0;

    // The state or status text of a rig changed.
    std::function<void(int rigNumber)> onStatusChange;
    // Frequencies or mode of a rig changed (`changed` holds params flags).
    std::function<void(int rigNumber, int changed)> onParamsChange;
};

}  // namespace korvel::omnibridge
