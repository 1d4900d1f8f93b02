// The simulated transceiver: two VFO frequencies, the receive VFO, split and memory state,
// and the answers it gives to the text commands of a Kenwood radio (IF, FA, FB, FR, FT) or of
// an FT-2000 (IF, FA, FB, FT). The answers carry the state at the positions a real radio
// uses, so Dovrel's parsers read them as they would read the radio's. Used by rigsim's main
// loop, its logger traffic and its control commands.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rigsim {

enum class Protocol { Kenwood, Ft2000 };

struct RigState {
    std::int64_t vfoAHz = 14195000;
    std::int64_t vfoBHz = 7050000;
    // 0 VFO A, 1 VFO B: the VFO the radio receives on.
    int receiveVfo = 0;
    bool split = false;
    bool memory = false;
    // The frequency of the memory channel in use while `memory` is on.
    std::int64_t memoryHz = 3550000;
    // Auto information: 0 off; Kenwood AI2 or FT-2000 AI1: the radio sends its IF answer by
    // itself whenever it changes.
    int reports = 0;

    // The VFO that transmits: the receive VFO, or the other one while split.
    int transmitVfo() const { return split ? 1 - receiveVfo : receiveVfo; }
    // The frequency the radio receives on.
    std::int64_t receiveHz() const;
};

// Frequency digits as the protocol writes them: 11 digits (Kenwood) or 8 (FT-2000), the
// higher digits dropped when the frequency is too large for the field.
std::string frequencyDigits(std::int64_t hz, int digits);

// The radio's answer to one command (the text before its ";"), ";" included. Set commands
// change the state and have no answer; an unknown command answers "?;". "AI" sets the
// reports (Kenwood 0 to 2, FT-2000 0 or 1) and reads them.
std::string answer(Protocol protocol, RigState& state, std::string_view command);

// The answer to a request without changing anything ("IF", "FA", "FB", "FT").
std::string readAnswer(Protocol protocol, const RigState& state, std::string_view request);

// Whether the radio reports its changes by itself now.
bool reportsChanges(Protocol protocol, const RigState& state);

// Whether a text on the line is an answer that carries a frequency (IF, FA or FB with its
// digits), not a request, a set-command echo or "?;".
bool carriesFrequency(std::string_view text);

}  // namespace rigsim
