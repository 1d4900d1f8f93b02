// The simulated Alpha 87A: power, warm-up, standby and operate, plate voltage, autotune,
// band, segment and the tune and load positions stored per band and segment, the fault logs
// and the remote metering. It takes one command line at a time and answers with the text the
// amplifier sends; time moves by advance(), which ends the warm-up and produces the "RM"
// meter lines. Pure: no I/O and no clock of its own, so the tests drive it directly.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ampsim {

class AmplifierModel {
  public:
    enum class Power { Off, WarmingUp, Standby, Operate };

    struct Options {
        std::int64_t warmUpMs = 180000;
        std::int64_t meterIntervalMs = 250;
        std::vector<int> softFaults = {0, 0, 0, 0, 0, 3, 12, 7};
        std::vector<int> hardFaults = {0, 0, 0, 0, 0, 0, 0, 21};
    };

    explicit AmplifierModel(Options options);
    AmplifierModel() : AmplifierModel(Options{}) {}

    // One command without its line end; returns the reply (possibly empty).
    std::string command(const std::string& line, std::int64_t nowMs);
    // Moves time to `nowMs`; returns what the amplifier sends by itself on the way.
    std::string advance(std::int64_t nowMs);
    // When advance() has something to do next, or -1.
    std::int64_t nextEventMs() const;

    Power power() const { return power_; }
    int band() const { return band_; }
    int segment() const { return segment_; }
    long frequency() const { return frequency_; }
    int tune() const { return positions_[index()].tune; }
    int load() const { return positions_[index()].load; }

  private:
    struct Position {
        int tune = 50;
        int load = 50;
    };
    std::size_t index() const { return static_cast<std::size_t>((band_ - 1) * 5 + segment_ - 1); }
    std::string userBlock() const;
    std::string statusBlock() const;
    std::string meterLine() const;
    std::string faultLog(const char* name, const std::vector<int>& faults) const;
    std::string selectBand(int band, int segment);

    Options options_;
    Power power_ = Power::Off;
    bool highVoltage_ = false;
    bool autotune_ = false;
    bool metering_ = false;
    int band_ = 5;
    int segment_ = 1;
    long frequency_ = 14000;
    std::array<Position, 45> positions_{};
    std::int64_t warmUpEndsMs_ = 0;
    std::int64_t nextMeterMs_ = 0;
    std::uint32_t meterStep_ = 0;
};

}  // namespace ampsim
