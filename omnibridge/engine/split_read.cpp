/*
 * Picks how the transmit frequency is read while split is on. When there is no way to read it
 * without switching VFOs, the receive frequency is returned with notReadable set.
 */
#include "engine/split_read.h"

namespace korvel::omnibridge {

SplitRead splitReadFor(const SplitCapabilities& c) {
    // Network or own split reads are checked first, so they win over a targetable frequency.
    if (c.network || c.ownSplitRead)
        return SplitRead::SplitCall;
    if (c.targetableFrequency)
        return SplitRead::TransmitVfo;
    return SplitRead::NotWithoutSwitching;
}

TransmitRead readTransmitFrequency(SplitBackend& backend, int transmitVfo, double receiveHz,
                                   bool (*notOffered)(int code)) {
    TransmitRead read;
    read.hz = receiveHz;
    SplitRead way = splitReadFor(backend.capabilities());
    // A transmit VFO of 0 leaves no VFO to target, so the frequency counts as not readable.
    if (way == SplitRead::TransmitVfo && transmitVfo == 0)
        way = SplitRead::NotWithoutSwitching;
    if (way == SplitRead::NotWithoutSwitching) {
        read.notReadable = true;
        return read;
    }
    double hz = 0;
    const int code = way == SplitRead::SplitCall ? backend.splitFrequency(hz)
                                                 : backend.vfoFrequency(transmitVfo, hz);
    // On a non-zero code, hz stays the receive frequency. A code that notOffered accepts marks the
    // frequency not readable; any other code, or any code when notOffered is null, is kept in
    // code.
    if (code == 0)
        read.hz = hz;
    else if (notOffered && notOffered(code))
        read.notReadable = true;
    else
        read.code = code;
    return read;
}

}  // namespace korvel::omnibridge
