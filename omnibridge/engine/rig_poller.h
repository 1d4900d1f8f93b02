// One poll of one rig slot, run by the engine's worker thread every half second: opens the
// rig when it is closed, reads it, and turns what happened into the slot's reading (state,
// status text, frequencies, mode). After a failed read the rig is closed and opened again on
// the next poll, so a restarted rigctld or a re-plugged radio is found without the operator.
// The first reads after an opening may be left-overs of the old connection: they count only
// when they are plausible (frequencies in range, a mode reported); after a few implausible
// ones the rig is opened again. changesBetween() tells the engine which events to send.
#pragma once

#include "engine/rig_connection.h"

namespace korvel::omnibridge {

namespace status {
inline constexpr const char* notConfigured = "No rig configured";
inline constexpr const char* portNotAvailable = "Port not available";
inline constexpr const char* notResponding = "Rig not responding";
inline constexpr const char* onLine = "Rig on line";
// On line, split on, and the transmit frequency not readable without switching the radio's
// VFOs (the status line is narrow: the window explains it beside).
inline constexpr const char* splitNotReadable = "On line, split TX not read";
inline constexpr const char* splitNotReadableWhy =
    "The transmit frequency cannot be read from this radio without switching its VFOs: the "
    "receive frequency is published while split is on.";
}  // namespace status

struct ReadingChanges {
    bool status = false;
    int params = 0;  // params flags
};
ReadingChanges changesBetween(const RigReading& before, const RigReading& after);

class RigPoller {
  public:
    // Reads after an opening that must be plausible before one is taken as the rig's.
    static constexpr int settlingReads = 3;
    // Frequencies at or above this are no reading (hertz).
    static constexpr double highestFrequency = 1e12;

    explicit RigPoller(RigConnection& connection) : connection_(connection) {}

    // A new configuration: the rig is closed and opened with it at the next poll.
    void configure(const RigConfig& config);
    // Closes the rig (the slot is no longer polled); the reading stays.
    void release();
    // One poll; returns the slot's reading after it.
    const RigReading& poll();
    const RigReading& reading() const { return reading_; }

  private:
    void setState(RigState state, std::string text);
    void failed(RigState state, std::string text);
    bool plausible(const ReadResult& read) const;

    RigConnection& connection_;
    RigConfig config_;
    bool open_ = false;
    int settlingLeft_ = 0;
    RigReading reading_;
};

}  // namespace korvel::omnibridge
