// The split transmit frequency is read only in ways that leave the radio's VFOs alone: a
// backend double for each kind of backend records the calls the read makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/split_read.h"

namespace korvel::omnibridge {
namespace {

// The VFO number the double answers as the transmit VFO.
constexpr int vfoB = 2;
// The code the double returns for a call not offered. notOffered recognises it.
constexpr int notImplemented = -4;

bool notOffered(int code) {
    return code == notImplemented;
}

// Records each call it gets and answers fixed frequencies. The split read gives 7050000 Hz, VFO 2
// gives 7055000 Hz and any other VFO gives 14195000 Hz.
class BackendDouble : public SplitBackend {
  public:
    explicit BackendDouble(SplitCapabilities c) : caps(c) {}
    SplitCapabilities capabilities() const override { return caps; }
    int splitFrequency(double& hz) override {
        calls.push_back("split");
        hz = 7050000;
        return splitCode;
    }
    int vfoFrequency(int vfo, double& hz) override {
        calls.push_back("vfo " + std::to_string(vfo));
        hz = vfo == vfoB ? 7055000 : 14195000;
        return 0;
    }
    SplitCapabilities caps;
    int splitCode = 0;
    std::vector<std::string> calls;
};

TEST(SplitRead, OnlyWaysThatLeaveTheVfosAlone) {
    // Per case: the capabilities, the transmit VFO (0 when unknown), the calls expected, the
    // frequency returned, and whether it is reported not readable. When no call is made, the
    // 14000000 passed in comes back unchanged.
    struct Case {
        const char* what;
        SplitCapabilities caps;
        int transmitVfo;
        std::vector<std::string> calls;
        double hz;
        bool notReadable;
    } cases[] = {
        {"rigctld", {true, false, false}, vfoB, {"split"}, 7050000, false},
        {"rigctld, transmit VFO unknown", {true, false, false}, 0, {"split"}, 7050000, false},
        {"backend's own split read", {false, true, true}, vfoB, {"split"}, 7050000, false},
        {"targetable frequency", {false, false, true}, vfoB, {"vfo 2"}, 7055000, false},
        {"targetable, transmit VFO unknown", {false, false, true}, 0, {}, 14000000, true},
        {"neither: the library would switch VFOs", {false, false, false}, vfoB, {}, 14000000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BackendDouble backend(c.caps);
        // 14000000 is the frequency returned when the transmit frequency is not read.
        const TransmitRead read =
            readTransmitFrequency(backend, c.transmitVfo, 14000000, notOffered);
        EXPECT_EQ(backend.calls, c.calls);
        EXPECT_EQ(read.hz, c.hz);
        EXPECT_EQ(read.notReadable, c.notReadable);
        EXPECT_EQ(read.code, 0);
    }
}

TEST(SplitRead, AFailedReadIsAFailureAndAMissingCallIsNot) {
    BackendDouble failing({true, false, false});
    failing.splitCode = -5;
    // The code of a failing split read is passed through.
    EXPECT_EQ(readTransmitFrequency(failing, vfoB, 14000000, notOffered).code, -5);

    BackendDouble missing({false, true, false});
    // A split call the backend does not offer is not a failure. The read gives code 0, not
    // readable, and the frequency passed in.
    missing.splitCode = notImplemented;
    const TransmitRead read = readTransmitFrequency(missing, vfoB, 14000000, notOffered);
    EXPECT_EQ(read.code, 0);
    EXPECT_TRUE(read.notReadable);
    EXPECT_EQ(read.hz, 14000000);
}

}  // namespace
}  // namespace korvel::omnibridge
