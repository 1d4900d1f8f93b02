/*
 * Gives the simulated radio's answers. answer() splits a command into its two-letter name and its
 * digits and changes the state for set commands; a bare name goes to readAnswer(). readAnswer()
 * builds the reply from the state, and frequencyDigits() pads or trims each frequency to the
 * protocol's width. carriesFrequency() lets the caller tell frequency answers apart from other
 * traffic on the line.
 */
#include "rig_state.h"

#include <algorithm>
#include <cctype>

namespace rigsim {

namespace {

bool allDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
}

std::int64_t parseHz(std::string_view digits) {
    std::int64_t value = 0;
    // Callers pass 8 or 11 digits, so the value stays within 99999999999, well inside 64 bits.
    for (char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

int frequencyWidth(Protocol protocol) {
    return protocol == Protocol::Kenwood ? 11 : 8;
}

// Kenwood IF: frequency (11), step (5 blanks), RIT/XIT offset (5), RIT, XIT, bank, memory
// channel (2), TX/RX, operating mode, receive function (31st character), scan, split (33rd),
// tone, tone number (2), shift.
std::string kenwoodInformation(const RigState& state) {
    // In memory mode the receive-function place shows 2; otherwise it shows the receive VFO, 0 or
    // 1.
    const char function = state.memory ? '2' : static_cast<char>('0' + state.receiveVfo);
    std::string reply = "IF" + frequencyDigits(state.receiveHz(), 11);
    // This adds the five blank step places, an offset of +0000, and RIT, XIT and bank all off,
    // which puts the receive function at the 31st character.
    reply += "     +0000000";
    reply += "00";  // memory channel
    reply += "02";  // receiving, USB
    reply += function;
    reply += '0';
    // Split shows only on a VFO; in memory mode this place reads 0 whatever state.split holds.
    reply += state.split && !state.memory ? '1' : '0';
    reply += "0000;";
    return reply;
}

// FT-2000 IF: memory channel (3), the main (VFO A) frequency (8), clarifier (5), RX and TX
// clarifier, mode, VFO/memory, tone, two fixed places, shift. VFO B is only in the FB answer,
// whichever VFO transmits.
std::string yaesuInformation(const RigState& state) {
    // The memory channel is always 001, and the frequency shown is the memory's or VFO A's, never
    // VFO B's.
    std::string reply = "IF001" + frequencyDigits(state.memory ? state.memoryHz : state.vfoAHz, 8);
    reply += "+00000020";
    reply += state.memory ? '1' : '0';
    reply += "0000;";
    return reply;
}

}  // namespace

std::int64_t RigState::receiveHz() const {
    if (memory)
        return memoryHz;
    return receiveVfo == 1 ? vfoBHz : vfoAHz;
}

std::string frequencyDigits(std::int64_t hz, int digits) {
    if (hz < 0)
        hz = 0;
    std::string text = std::to_string(hz);
    // A frequency wider than the field keeps its lowest digits: 123456789 Hz in 8 digits becomes
    // 23456789. Negative values were already turned into all zeros.
    if (static_cast<int>(text.size()) > digits)
        return text.substr(text.size() - digits);
    return std::string(digits - text.size(), '0') + text;
}

std::string readAnswer(Protocol protocol, const RigState& state, std::string_view request) {
    const int width = frequencyWidth(protocol);
    if (request == "IF")
        return protocol == Protocol::Kenwood ? kenwoodInformation(state) : yaesuInformation(state);
    if (request == "FA")
        return "FA" + frequencyDigits(state.vfoAHz, width) + ";";
    if (request == "FB")
        return "FB" + frequencyDigits(state.vfoBHz, width) + ";";
    // FR is read only on Kenwood; on FT-2000 it falls through to "?;".
    if (request == "FR" && protocol == Protocol::Kenwood)
        return "FR" + std::to_string(state.receiveVfo) + ";";
    if (request == "FT")
        return "FT" + std::to_string(state.transmitVfo()) + ";";
    if (request == "AI")
        return "AI" + std::to_string(state.reports) + ";";
    return "?;";
}

bool reportsChanges(Protocol protocol, const RigState& state) {
    // Only the highest level counts, so Kenwood AI1 does not report changes.
    return state.reports == (protocol == Protocol::Kenwood ? 2 : 1);
}

std::string answer(Protocol protocol, RigState& state, std::string_view command) {
    // Two characters or fewer make a read. A single character or empty text reaches readAnswer and
    // gets "?;".
    if (command.size() <= 2)
        return readAnswer(protocol, state, command);
    const std::string_view name = command.substr(0, 2);
    const std::string_view value = command.substr(2);
    if (!allDigits(value))
        return "?;";
    if (name == "AI" && value.size() == 1) {
        const int level = value[0] - '0';
        if (level > (protocol == Protocol::Kenwood ? 2 : 1))
            return "?;";
        state.reports = level;
        return {};
    }
    // A frequency set needs exactly the protocol's width, for example FA00014195000 on Kenwood;
    // any other length answers "?;".
    if ((name == "FA" || name == "FB") &&
        static_cast<int>(value.size()) == frequencyWidth(protocol)) {
        (name == "FA" ? state.vfoAHz : state.vfoBHz) = parseHz(value);
        return {};
    }
    if (value.size() == 1 && protocol == Protocol::Kenwood && (name == "FR" || name == "FT")) {
        const int vfo = value[0] - '0';
        if (vfo > 1)
            return "?;";
        if (name == "FR") {
            state.receiveVfo = vfo;
            // Choosing the receive VFO clears split, so the transmit VFO follows it until the next
            // FT.
            state.split = false;
        } else {
            // Transmitting on the other VFO means split. Receiving on A (0), FT1 sets split and
            // FT0 clears it.
            state.split = vfo != state.receiveVfo;
        }
        return {};
    }
    // FT-2000: FT2 transmits on VFO A, FT3 on VFO B (the main VFO A receives).
    if (value.size() == 1 && protocol == Protocol::Ft2000 && name == "FT" &&
        (value[0] == '2' || value[0] == '3')) {
        // FT3 with receiveVfo 0 gives split true; FT2 with receiveVfo 0 gives false.
        state.split = (value[0] == '3') != (state.receiveVfo == 1);
        return {};
    }
    return "?;";
}

bool carriesFrequency(std::string_view text) {
    if (text.size() < 4 || text.back() != ';')
        return false;
    const std::string_view name = text.substr(0, 2);
    // The result is greater than 2 only when the character after the name is a digit, so "FA?;" is
    // refused while "FA1;" passes.
    return (name == "IF" || name == "FA" || name == "FB") &&
           text.find_first_not_of("0123456789", 2) > 2;
}

}  // namespace rigsim
