/*
 * Answers one command line at a time. It matches the trimmed, upper-cased text against a fixed set
 * of words and changes the power state, plate-voltage mode, autotune, band, segment, or the tune
 * and load of the current band and segment, then replies with text built by the block helpers.
 * Power goes from Off to WarmingUp on AC ON. advance() turns WarmingUp into Standby once the
 * recorded end time passes, and it sends an RM line whenever metering is on and its time is due.
 * nextEventMs() reports the earlier of those two times so a caller can sleep until then. band_ and
 * segment_ always index positions_, so they must stay within 1..9 and 1..5.
 */
#include "amplifier_model.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "band_plan.h"

namespace ampsim {

namespace {

const std::string crlf = "\r\n";

// Commands are matched in upper case, so "oper on" and "OPER ON" are the same command; the cast
// through unsigned char keeps toupper defined for bytes above 127.
std::string upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    // Only blanks and tabs are removed, not CR or LF; an all-blank string gives the empty string.
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// A whole decimal number after the command word, or -1.
long numberAfter(const std::string& line, std::size_t wordLength) {
    const std::string rest = trim(line.substr(std::min(wordLength, line.size())));
    // Anything but 1 to 9 digits gives -1: "BAND 5" gives 5, while "BAND 5X", "BAND -1" or a
    // ten-digit value give -1. The nine-digit cap keeps strtol within the range of long.
    if (rest.empty() || rest.size() > 9 ||
        !std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    return std::strtol(rest.c_str(), nullptr, 10);
}

char coded(int reading) {
    // Each reading becomes one byte, 48 plus the reading clamped to 0..60, so a reading of 24 is
    // sent as byte 72 and any negative reading as byte 48.
    return static_cast<char>(48 + std::clamp(reading, 0, 60));
}

}  // namespace

AmplifierModel::AmplifierModel(Options options) : options_(std::move(options)) {
    // Each of the 9×5 band and segment pairs starts with its own tune and load: band 5 segment 1
    // (index 20) gets tune 20+30+1 = 51 and load 30+20+2 = 52.
    for (int band = 1; band <= 9; ++band)
        for (int segment = 1; segment <= 5; ++segment)
            positions_[static_cast<std::size_t>((band - 1) * 5 + segment - 1)] =
                Position{20 + band * 6 + segment, 30 + band * 4 + segment * 2};
}

std::string AmplifierModel::userBlock() const {
    char block[200];
    std::snprintf(block, sizeof block,
                  "USER SETTINGS\r\nFREQUENCY = %ld kHz\r\nBAND = %d\r\nSEGMENT = %d\r\n"
                  "TUNE = %d\r\nLOAD = %d\r\n\r\n",
                  frequency_, band_, segment_, tune(), load());
    return block;
}

std::string AmplifierModel::statusBlock() const {
    const char* state = power_ == Power::Off         ? "OFF"
                        : power_ == Power::WarmingUp ? "WARMUP"
                        : power_ == Power::Standby   ? "STANDBY"
                                                     : "OPERATE";
    char block[240];
    std::snprintf(block, sizeof block,
                  "STATE = %s\r\nMODE = %s\r\nFREQUENCY = %ld kHz\r\nBAND = %d\r\n"
                  "SEGMENT = %d\r\nTUNE = %d\r\nLOAD = %d\r\n\r\n",
                  state, highVoltage_ ? "HIGH" : "LOW", frequency_, band_, segment_, tune(),
                  load());
    return block;
}

std::string AmplifierModel::faultLog(const char* name, const std::vector<int>& faults) const {
    // Gives "SFAULT LOG =" followed by two blanks before each number; an empty list gives just the
    // name, " =" and the line end.
    std::string line = std::string(name) + " =";
    for (int fault : faults)
        line += "  " + std::to_string(fault);
    return line + crlf;
}

// Readings in the amplifier's code: output power, reflected power, plate voltage, grid
// current, plate current. They follow the state: idle in standby, a steady carrier with a
// little movement in operate.
std::string AmplifierModel::meterLine() const {
    static const int swing[] = {0, 2, 3, 1, -1, -2, 1, 0};
    // meterStep_ only grows in advance(), which increments it before building each line, so the
    // first Operate line uses swing[1] = 2: output 26, grid current 20, plate current 30.
    const int wobble = swing[meterStep_ % 8];
    std::array<int, 5> r{0, 0, 0, 0, 0};
    // Off leaves all five readings at zero, though advance() sends no line while Off.
    if (power_ == Power::Operate)
        r = {24 + wobble, 2, 40, 18 + wobble, 28 + wobble};
    else if (power_ == Power::Standby)
        r = {0, 0, highVoltage_ ? 40 : 30, 0, 2};
    else if (power_ == Power::WarmingUp)
        r = {0, 0, 10, 0, 0};
    std::string line = "RM";
    for (int reading : r)
        line += coded(reading);
    return line + crlf;
}

// The frequency jumps to the segment's lower edge, e.g. band 5 segment 3 gives 14200 kHz; the tune
// and load in the reply follow from the new index.
std::string AmplifierModel::selectBand(int band, int segment) {
    band_ = band;
    segment_ = segment;
    frequency_ = segmentStart(band, segment);
    return userBlock();
}

std::string AmplifierModel::command(const std::string& raw, std::int64_t nowMs) {
    const std::string line = trim(raw);
    if (line.empty())
        return {};
    const std::string word = upper(line);
    const bool on = power_ != Power::Off;

    if (word == "AC ON") {
        if (on)
            return "AMPLIFIER IS ON" + crlf;
        // The warm-up deadline counts from the command's time; a second AC ON while on returns
        // early and leaves the deadline unchanged.
        power_ = Power::WarmingUp;
        warmUpEndsMs_ = nowMs + options_.warmUpMs;
        return "AMPLIFIER IS ON" + crlf + "3 MINUTE WARM-UP" + crlf;
    }
    if (word == "AC OFF") {
        // AC OFF is accepted in any state and drops straight to Off; metering_ stays set, but
        // advance() and nextEventMs() ignore it until power returns.
        power_ = Power::Off;
        return "AMPLIFIER IS OFF" + crlf;
    }
    if (word == "AC")
        return on ? "AMPLIFIER IS ON" + crlf : "AMPLIFIER IS OFF" + crlf;
    if (word == "STAT")
        return statusBlock();
    if (word == "OPER ON") {
        // Operate is reachable only from Standby or Operate itself; OPER OFF applies the same two
        // checks.
        if (power_ == Power::Off)
            return "ERROR: NOT READY (OFF)" + crlf;
        if (power_ == Power::WarmingUp)
            return "ERROR: NOT READY (WARMING UP)" + crlf;
        power_ = Power::Operate;
        return "STATE = OPERATE" + crlf;
    }
    if (word == "OPER OFF") {
        if (power_ == Power::Off)
            return "ERROR: NOT READY (OFF)" + crlf;
        if (power_ == Power::WarmingUp)
            return "ERROR: NOT READY (WARMING UP)" + crlf;
        power_ = Power::Standby;
        return "STATE = STANDBY" + crlf;
    }
    if (word == "MODE HIGH" || word == "MODE LOW") {
        // The mode can change in Off, WarmingUp and Standby, only not in Operate.
        if (power_ == Power::Operate)
            return "ERROR: NOT IN STANDBY" + crlf;
        highVoltage_ = word == "MODE HIGH";
        return highVoltage_ ? "MODE = HIGH" + crlf : "MODE = LOW" + crlf;
    }
    if (word == "AUTOTUNE ON" || word == "AUTOTUNE OFF" || word == "AUTOTUNE") {
        if (word != "AUTOTUNE")
            autotune_ = word == "AUTOTUNE ON";
        return autotune_ ? "AUTOTUNE ENABLED" + crlf : "AUTOTUNE DISABLED" + crlf;
    }
    if (word.rfind("BAND ", 0) == 0) {
        // A malformed value (-1) gets the same error as an out-of-range band; a newly chosen band
        // always starts at segment 1.
        const long band = numberAfter(word, 5);
        if (band < 1 || band > 9)
            return "ERROR: INVALID BAND" + crlf;
        return selectBand(static_cast<int>(band), 1);
    }
    if (word.rfind("SEG ", 0) == 0) {
        const long segment = numberAfter(word, 4);
        if (segment < 1 || segment > 5)
            return "ERROR: INVALID SEGMENT" + crlf;
        return selectBand(band_, static_cast<int>(segment));
    }
    if (word == "TUNE UP" || word == "TUNE DOWN" || word == "LOAD UP" || word == "LOAD DOWN") {
        // Only the stored position of the current band and segment moves, by one step, clamped to
        // 0..100; the first letter of the command tells tune from load.
        Position& p = positions_[index()];
        int& value = word[0] == 'T' ? p.tune : p.load;
        value = std::clamp(value + (word.find("UP") != std::string::npos ? 1 : -1), 0, 100);
        return userBlock();
    }
    if (word.rfind("FREQ ", 0) == 0) {
        const long kHz = numberAfter(word, 5);
        // FREQ 14250 lies in band 5 and is at or above only the edges 14100 and 14200, so it falls
        // in segment 3; frequency_ keeps the exact value rather than the segment start. A
        // malformed number gives -1, which lies outside every band.
        const auto where = bandSegmentOf(kHz);
        if (!where)
            return "ERROR: FREQUENCY OUT OF RANGE" + crlf;
        band_ = where->band;
        segment_ = where->segment;
        frequency_ = kHz;
        return userBlock();
    }
    if (word == "SF")
        return faultLog("SFAULT LOG", options_.softFaults);
    if (word == "HF")
        return faultLog("HFAULT LOG", options_.hardFaults);
    if (word == "RM ON" || word == "RM OFF") {
        metering_ = word == "RM ON";
        // Both RM ON and RM OFF restart the interval, so the first meter line comes one interval
        // after RM ON; neither sends a reply.
        nextMeterMs_ = nowMs + options_.meterIntervalMs;
        return {};
    }
    if (word == "HV")
        return std::string("HV = ") + (on ? (highVoltage_ ? "2450 V" : "1800 V") : "0 V") + crlf;
    // The controller shows 7 characters after "HV =" and 6 after "IP =" (the blank included).
    if (word == "IP")
        return std::string("IP = ") + (power_ == Power::Operate ? "0.82A" : "0.00A") + crlf;
    // The rest of the line is echoed trimmed and upper-cased, and the answer is the same for every
    // memory.
    if (word.rfind("DM ", 0) == 0)
        return "MEM " + trim(word.substr(3)) + " = 5A" + crlf;
    // These are accepted silently; an empty reply sends nothing.
    if (word == "EXT ON" || word == "EXT OFF" || word == "GPIO OFF" || word == "ANTENNA = ON")
        return {};
    return "ERROR: UNKNOWN COMMAND" + crlf;
}

std::int64_t AmplifierModel::nextEventMs() const {
    std::int64_t next = -1;
    if (power_ == Power::WarmingUp)
        next = warmUpEndsMs_;
    // The meter time wins when it is earlier than the warm-up end or when nothing else is due, so
    // metering also runs during warm-up.
    if (metering_ && power_ != Power::Off && (next < 0 || nextMeterMs_ < next))
        next = nextMeterMs_;
    return next;
}

std::string AmplifierModel::advance(std::int64_t nowMs) {
    std::string out;
    // Warm-up is checked first, so one call can both end it and send a meter line, which then
    // shows Standby readings.
    if (power_ == Power::WarmingUp && nowMs >= warmUpEndsMs_) {
        power_ = Power::Standby;
        out += "STATE = STANDBY" + crlf;
    }
    if (metering_ && power_ != Power::Off && nowMs >= nextMeterMs_) {
        ++meterStep_;
        out += meterLine();
        // The next time counts from now, not from the time that was missed, so a late call yields
        // one line rather than a catch-up burst.
        nextMeterMs_ = nowMs + options_.meterIntervalMs;
    }
    return out;
}

}  // namespace ampsim
