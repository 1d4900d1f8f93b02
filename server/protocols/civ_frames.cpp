#include "protocols/civ_frames.h"

#include "protocols/operating_mode.h"
#include "text/basic_text.h"

namespace dovrel::civ {

namespace {

// The byte's hexadecimal, upper-case, without leading zeros: 0 gives 0, 0Ah gives A.
std::string hexText(unsigned char byte) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    if (byte >= 0x10)
        text += digits[byte >> 4];
    text += digits[byte & 0x0F];
    return text;
}

}  // namespace

const RadioTexts* radioOfMode(int m) {
    if (m == mode::icom7000 || m == mode::dx4WinIcom7000)
        return &ic7000;
    if (m == mode::icom7800 || m == mode::dx4WinIcom7800)
        return &ic7800;
    return nullptr;
}

std::string requestFrame(unsigned char address) {
    const unsigned char frame[] = {0xFE, 0xFE, address, controllerAddress, readFrequencyCommand,
                                   0xFD};
    return std::string(reinterpret_cast<const char*>(frame), sizeof frame);
}

void appendToTrace(std::string& trace, std::string_view bytes, std::size_t limit) {
    for (char c : bytes)
        trace += " ; " + hexText(static_cast<unsigned char>(c));
    if (trace.size() <= limit)
        return;
    // Every byte's text starts with " ; " and no hexadecimal holds it, so the first one at or
    // after the cut begins a whole byte.
    namespace text = korvel::text;
    const long cut = static_cast<long>(trace.size() - limit) + 1;
    const long start = text::find(trace, " ; ", cut);
    trace = start > 0 ? text::mid(trace, start) : text::right(trace, static_cast<long>(limit));
}

}  // namespace dovrel::civ
