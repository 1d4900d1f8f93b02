// The two decoders of the CI-V trace and the digit assembly they share. Matching is on the
// text of the trace (see civ_frames.h) with fixed texts and fixed positions: the polled
// decoder wants the trace to start with the echoed request and the answer header, the
// listening decoder finds the answer header anywhere. The assembly reads the five data bytes
// of the answer, least significant first, as ten decimal digits, the 1 GHz digit first
// (14 195 000 Hz gives 0014195000). A data byte that is not two decimal digits in BCD is no
// frequency: such an answer gives no digits. Pure functions on texts; called by the
// transceiver port after every collection of received bytes.
#pragma once

#include <optional>
#include <string>

#include "protocols/civ_frames.h"

namespace dovrel::civ {

// The ten digits of the five data bytes in `data`, which starts just before the first data
// byte's ";" and holds at least one more ";" after the fifth. Nothing when it holds fewer
// bytes or a byte that is not BCD.
std::optional<std::string> assembleDigits(const std::string& data);

// What a decoder found: the copy of the trace it worked on (Text1), the data part it handed
// to the assembly (Text7) and the digits, if the answer holds a frequency.
struct Decoded {
    std::string copy;
    std::string data;
    std::optional<std::string> digits;
};

// Polled modes: an answer once the trace holds the whole header and the end mark after it;
// nothing while it does not (the next request clears the trace).
std::optional<Decoded> decodePolled(const std::string& trace, const RadioTexts& radio);

// Listening modes: an answer once the trace holds the answer header and an end mark after it.
// The trace is then done with (the caller clears it), also when the answer holds no
// frequency; nothing while no complete answer is there.
std::optional<Decoded> decodeListening(const std::string& trace, const RadioTexts& radio);

}  // namespace dovrel::civ
