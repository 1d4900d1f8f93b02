/*
 * Recognises an amplifier fault log line by its prefix, pads the rest into a work text, and reads
 * up to eight numbers from the entries between double blanks.
 */
#include "faults/fault_log_decode.h"

#include "text/basic_text.h"

namespace korvel::controller {

using text::find;
using text::mid;

FaultLogKind faultLogKind(const std::string& line) {
    const std::string prefix = text::left(line, 12);
    if (prefix == "SFAULT LOG =")
        return FaultLogKind::Soft;
    if (prefix == "HFAULT LOG =")
        return FaultLogKind::Hard;
    return FaultLogKind::None;
}

std::string faultLogWorkText(const std::string& line) {
    // Example: "SFAULT LOG = 12  34" gives "  12  34  ", so every entry lies between two double
    // blanks.
    return " " + mid(line, 13) + "  ";
}

std::array<std::optional<std::int16_t>, 8> decodeFaultNumbers(const std::string& workText) {
    std::array<std::optional<std::int16_t>, 8> numbers;
    long p = 1;
    for (auto& number : numbers) {
        std::string entry;
        while (true) {
            const long a = find(workText, "  ", p);
            // Searching from a + 1 lets a run of three blanks yield an empty entry, which is then
            // skipped.
            const long b = a == 0 ? 0 : find(workText, "  ", a + 1);
            if (b == 0) {
                p = static_cast<long>(workText.size()) + 1;
                break;
            }
            entry = mid(workText, a + 1, b - a - 1);
            p = b;
            if (!text::trim(entry).empty())
                break;
        }
        number = text::toInt16(entry);
    }
    return numbers;
}

}  // namespace korvel::controller
