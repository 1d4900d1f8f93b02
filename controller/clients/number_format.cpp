/*
 * Maps each '.' to decimalPoint and each ',' to groupSeparator in one pass, so swapped separators
 * never collide.
 */
#include "clients/number_format.h"

namespace korvel::controller {

std::string NumberFormat::localized(const std::string& formatted) const {
    std::string shown = formatted;
    for (char& c : shown) {
        if (c == '.')
            c = decimalPoint;
        else if (c == ',')
            c = groupSeparator;
    }
    return shown;
}

}  // namespace korvel::controller
