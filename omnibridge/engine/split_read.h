// How Dovrel3 reads the transmit frequency of a rig working split without moving the radio. A
// split read that a rig library has to emulate (select the transmit VFO, read it, select the
// receive VFO again) flips the radio's VFOs at every poll, also while it transmits; so the
// transmit frequency is only read through a network rig server (which owns the radio), the
// backend's own split read, or a direct read of the transmit VFO where the backend can address
// a VFO's frequency. Anywhere else the receive frequency stands for it and the reading says
// the transmit frequency could not be read. Used by the Hamlib connection on the engine's
// worker thread; the tests drive it with a backend double.
#pragma once

namespace korvel::omnibridge {

// What a rig's backend offers for reading frequencies.
struct SplitCapabilities {
    bool network = false;              // a rig server on the network (rigctld and the like)
    bool ownSplitRead = false;         // the backend reads the split frequency itself
    bool targetableFrequency = false;  // the backend reads any VFO's frequency directly
};

enum class SplitRead { SplitCall, TransmitVfo, NotWithoutSwitching };

SplitRead splitReadFor(const SplitCapabilities& capabilities);

// The calls a split read makes. Each returns the library's code (0 for success).
class SplitBackend {
  public:
    virtual ~SplitBackend() = default;
    virtual SplitCapabilities capabilities() const = 0;
    // The split transmit frequency, asked for the current VFO.
    virtual int splitFrequency(double& hz) = 0;
    // The frequency of one VFO, read without selecting it.
    virtual int vfoFrequency(int vfo, double& hz) = 0;
};

struct TransmitRead {
    int code = 0;              // a failed call's code; 0 otherwise
    double hz = 0;             // the transmit frequency (the receive one when not readable)
    bool notReadable = false;  // this radio's transmit frequency needs switching VFOs
};

// The transmit frequency of a rig in split whose transmit VFO is `transmitVfo` (the library's
// VFO value, 0 when unknown), with `receiveHz` standing in where it cannot be read safely.
// `notOffered` tells a code that means "the rig has no such call" from a failure.
TransmitRead readTransmitFrequency(SplitBackend& backend, int transmitVfo, double receiveHz,
                                   bool (*notOffered)(int code));

}  // namespace korvel::omnibridge
