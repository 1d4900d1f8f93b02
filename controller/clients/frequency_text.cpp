/*
 * Small numeric helpers on frequency texts, built on the text library's number parsing and
 * formatting.
 */
#include "clients/frequency_text.h"

#include <cmath>

#include "text/basic_text.h"

namespace korvel::controller {

double lastDigitZero(const std::string& text) {
    if (text.empty())
        return 0;
    // For example, "14237" becomes "14230", giving 14230.
    return text::numberValue(text::left(text, long(text.size()) - 1) + "0");
}

bool beyondHalfStep(double value, double step) {
    // For example, 14237 against 14230 gives 14233 > 14230, which is true; 14234 gives exactly
    // 14230, which is false.
    return value - 4 > step || value + 4 < step;
}

std::string numberText(double value) {
    // The 1e18 bound keeps the cast to long long in range; other values keep up to fifteen
    // decimals.
    if (value == std::floor(value) && std::fabs(value) < 1e18)
        return text::decimal(static_cast<long long>(value));
    return text::formatNumber(value, "0.###############");
}

}  // namespace korvel::controller
