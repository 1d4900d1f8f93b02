/*
 * Reads and writes CI-V frames for the simulated radio. FrameSplitter keeps partial frames across
 * reads and yields whole ones. answer checks each frame's receiver byte, then jams, refuses or
 * handles the command against RigState. frame and bcdFrequency build every outgoing frame, and
 * transceiveFrame and loggerRound are built from them. carriesFrequency and hexBytes serve only
 * the timestamp output.
 */
#include "civ_radio.h"

namespace rigsim::civ {

namespace {

constexpr std::size_t headerBytes = 5;  // FE FE receiver sender command

unsigned char byteAt(std::string_view text, std::size_t index) {
    return static_cast<unsigned char>(text[index]);
}

// Walks the bytes from last to first, so the most significant pair enters first; for 00 50 19 14
// 00 the sum goes 0, 14, 1419, 141950, 14195000.
std::int64_t bcdValue(std::string_view data) {
    std::int64_t hz = 0;
    for (std::size_t i = data.size(); i-- > 0;) {
        const unsigned char b = static_cast<unsigned char>(data[i]);
        hz = hz * 100 + (b >> 4) * 10 + (b & 0x0F);
    }
    return hz;
}

// Must pass before bcdValue, which would otherwise take a nibble A to F as 10 to 15.
bool isBcd(std::string_view data) {
    for (char c : data) {
        const unsigned char b = static_cast<unsigned char>(c);
        if ((b >> 4) > 9 || (b & 0x0F) > 9)
            return false;
    }
    return true;
}

// Returns a reference so that command 05h writes into whichever frequency the radio reports: the
// memory channel in memory mode, otherwise VFO B when receiveVfo is 1 and VFO A for any other
// value.
std::int64_t& operatingFrequency(RigState& state) {
    if (state.memory)
        return state.memoryHz;
    return state.receiveVfo == 1 ? state.vfoBHz : state.vfoAHz;
}

}  // namespace

std::optional<Radio> radioNamed(const std::string& name) {
    if (name == "ic7000")
        return Radio::Ic7000;
    if (name == "ic7800")
        return Radio::Ic7800;
    return std::nullopt;
}

unsigned char addressOf(Radio radio) {
    // Any radio other than the IC-7000 gets 6Ah.
    return radio == Radio::Ic7000 ? 0x70 : 0x6A;
}

std::optional<unsigned char> addressNamed(const std::string& text) {
    if (text.size() != 2)
        return std::nullopt;
    unsigned value = 0;
    for (char c : text) {
        // Folds lowercase hex digits to uppercase, so "a4" and "A4" both give A4h.
        const char u = static_cast<char>(c >= 'a' && c <= 'f' ? c - 'a' + 'A' : c);
        if (u >= '0' && u <= '9')
            value = value * 16 + static_cast<unsigned>(u - '0');
        else if (u >= 'A' && u <= 'F')
            value = value * 16 + static_cast<unsigned>(u - 'A' + 10);
        else
            return std::nullopt;
    }
    // Rejects broadcast 00h, the controller's E0h, and FAh and above, which also covers FDh and
    // the FEh preamble.
    if (value == 0x00 || value == controller || value >= notGood)
        return std::nullopt;
    return static_cast<unsigned char>(value);
}

std::string frame(unsigned char to, unsigned char from, unsigned char command,
                  std::string_view data) {
    std::string out{static_cast<char>(preamble), static_cast<char>(preamble), static_cast<char>(to),
                    static_cast<char>(from), static_cast<char>(command)};
    out += data;
    out += static_cast<char>(endOfMessage);
    return out;
}

// Five bytes hold ten decimal digits, so only hz modulo 10^10 survives; for 14195000 the pairs
// taken from the low end are 00, 50, 19, 14, 00.
std::string bcdFrequency(std::int64_t hz) {
    if (hz < 0)
        hz = 0;
    std::string bytes;
    for (int i = 0; i < 5; ++i) {
        const int pair = static_cast<int>(hz % 100);
        bytes += static_cast<char>((pair / 10) << 4 | pair % 10);
        hz /= 100;
    }
    return bytes;
}

std::string answer(unsigned char address, RigState& state, std::string_view text, Reply reply) {
    // At least six bytes (the header and FDh); index 2 is the receiver and index 3 the sender, and
    // the sender becomes the receiver of the reply.
    if (text.size() < headerBytes + 1 || byteAt(text, 2) != address)
        return {};
    const unsigned char asker = byteAt(text, 3);
    // These are checked before the command, so every frame addressed here gets them, valid or not;
    // a collision is three bare FCh bytes, not a frame.
    if (reply == Reply::Collision)
        return std::string(3, static_cast<char>(jam));
    if (reply == Reply::Refusal)
        return frame(asker, address, notGood);
    const unsigned char command = byteAt(text, 4);
    // Takes the last byte to be the FDh and leaves it out of the data.
    const std::string_view data = text.substr(headerBytes, text.size() - headerBytes - 1);
    if (command == 0x03 && data.empty())
        return frame(asker, address, 0x03, bcdFrequency(state.receiveHz()));
    if (command == 0x04 && data.empty())
        return frame(asker, address, 0x04, "\x01\x01");  // USB, filter 1
    // Setting the frequency needs exactly five data bytes, all valid BCD; anything else falls
    // through to FAh.
    if (command == 0x05 && data.size() == 5 && isBcd(data)) {
        operatingFrequency(state) = bcdValue(data);
        return frame(asker, address, ok);
    }
    return frame(asker, address, notGood);
}

std::string transceiveFrame(unsigned char address, const RigState& state) {
    return frame(broadcast, address, 0x00, bcdFrequency(state.receiveHz()));
}

std::vector<std::string> loggerRound(unsigned char address, const RigState& state) {
    // A copy, because answer takes a mutable state; 03h and 04h do not change it.
    RigState copy = state;
    std::vector<std::string> pieces;
    // Each request comes from the controller address E0h, and the answer passes through the same
    // code path the live radio uses.
    for (const unsigned char command : {std::uint8_t{0x03}, std::uint8_t{0x04}}) {
        const std::string request = frame(address, controller, command);
        pieces.push_back(request);
        pieces.push_back(answer(address, copy, request, Reply::Normal));
    }
    return pieces;
}

// Eleven bytes: the five header bytes, five frequency bytes and FDh; the address bytes are not
// checked.
bool carriesFrequency(std::string_view text) {
    if (text.size() != headerBytes + 5 + 1 || byteAt(text, 0) != preamble ||
        byteAt(text, 1) != preamble || byteAt(text, text.size() - 1) != endOfMessage)
        return false;
    return byteAt(text, 4) == 0x03 || byteAt(text, 4) == 0x00;
}

std::string hexBytes(std::string_view text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (!out.empty())
            out += ' ';
        out += digits[b >> 4];
        out += digits[b & 0x0F];
    }
    return out;
}

// pending_ persists across calls and holds nothing, one FEh, two FEh, or two FEh followed by the
// frame so far.
std::vector<std::string> FrameSplitter::feed(std::string_view chunk) {
    std::vector<std::string> frames;
    const std::string start(2, static_cast<char>(preamble));
    for (char c : chunk) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (b == preamble) {
            // The preamble (more than two bytes of it count as two) begins a frame, also in
            // the middle of a broken one: no data byte is FEh.
            if (pending_ != start)
                pending_ = pending_ == start.substr(1) ? start : start.substr(1);
            continue;
        }
        // A non-preamble byte after fewer than two FEh bytes is discarded, together with a lone
        // FEh before it.
        if (pending_.size() < 2) {
            pending_.clear();  // not in a frame
            continue;
        }
        pending_ += c;
        if (b == endOfMessage) {
            // The size includes both preamble bytes, so anything shorter than FE FE to from
            // command FD is dropped.
            if (pending_.size() >= headerBytes + 1)
                frames.push_back(pending_);
            pending_.clear();
        } else if (pending_.size() > limit_) {
            pending_.clear();
        }
    }
    return frames;
}

}  // namespace rigsim::civ
