/*
 * Splits a control line into whitespace-separated words and picks the action from the first word
 * and the word count. The action changes RigState, or PacedOutput, through ControlTarget and
 * returns the one-line answer. describe renders the state for the "state" command.
 */
#include "control_commands.h"

#include <charconv>
#include <sstream>
#include <vector>

namespace rigsim {

namespace {

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string word; in >> word;)
        out.push_back(word);
    return out;
}

// The whole text must parse, so "12x" and "" fail, and a value that does not fit T fails too; an
// unsigned T also rejects a minus sign.
template <typename T>
bool number(const std::string& text, T& value) {
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool onOff(const std::string& text, bool& value) {
    // The comma operator stores the value, then returns true.
    if (text == "on")
        return value = true, true;
    if (text == "off")
        return value = false, true;
    return false;
}

}  // namespace

std::string describe(const RigState& state) {
    std::ostringstream out;
    out << "vfoA=" << state.vfoAHz << " vfoB=" << state.vfoBHz
        << " receive=" << (state.receiveVfo == 1 ? "B" : "A")
        << " split=" << (state.split ? "on" : "off") << " memory=" << (state.memory ? "on" : "off")
        << " memoryHz=" << state.memoryHz << " reports=" << state.reports;
    return out.str();
}

std::string runControlCommand(const std::string& line, ControlTarget& target) {
    const auto w = words(line);
    if (w.empty())
        return "error: empty command";
    const std::string& verb = w[0];
    RigState& state = target.state;
    if (verb == "freq" && w.size() == 3) {
        std::int64_t hz = 0;
        // from_chars already fails on int64 overflow; the range check then bounds the parsed
        // value.
        if (!number(w[2], hz) || hz < 0 || hz > 99999999999LL)
            return "error: frequency must be hertz from 0 to 99999999999";
        if (w[1] == "a")
            state.vfoAHz = hz;
        else if (w[1] == "b")
            state.vfoBHz = hz;
        else if (w[1] == "mem")
            state.memoryHz = hz;
        else
            return "error: freq takes a, b or mem";
        return "ok";
    }
    if (verb == "vfo" && w.size() == 2) {
        if (w[1] != "a" && w[1] != "b")
            return "error: vfo takes a or b";
        // Any vfo command also leaves memory mode.
        state.receiveVfo = w[1] == "b" ? 1 : 0;
        state.memory = false;
        return "ok";
    }
    if ((verb == "split" || verb == "memory") && w.size() == 2) {
        bool on = false;
        if (!onOff(w[1], on))
            return "error: " + verb + " takes on or off";
        (verb == "split" ? state.split : state.memory) = on;
        return "ok";
    }
    if (verb == "pace" && w.size() == 2) {
        bool on = false;
        long rate = 0;
        // "pace on" uses lineRate and "pace off" sets 0, so "pace 0" does the same as "pace off".
        if (onOff(w[1], on))
            target.output.setRate(on ? target.lineRate : 0);
        else if (number(w[1], rate) && rate >= 0)
            target.output.setRate(rate);
        else
            return "error: pace takes on, off or characters a second";
        return "ok";
    }
    if (verb == "split-reply" && (w.size() == 2 || w.size() == 3)) {
        std::size_t after = 0;
        // The pause defaults to 30 ms when only the character count is given.
        std::int64_t gap = 30;
        if (!number(w[1], after) ||
            (w.size() == 3 && (!number(w[2], gap) || gap < 0 || gap > PacedOutput::maxGapMs)))
            return "error: split-reply takes a character count and a pause in ms (at most 3600000)";
        target.output.setSplit(after, gap);
        return "ok";
    }
    if (verb == "state" && w.size() == 1)
        return describe(state);
    if (verb == "received" && w.size() == 1)
        return std::to_string(target.received);
    if (verb == "quit" && w.size() == 1) {
        target.quit = true;
        return "ok";
    }
    // A wrong word count lands here too, for example "freq a" without hertz.
    return "error: unknown command: " + line;
}

}  // namespace rigsim
