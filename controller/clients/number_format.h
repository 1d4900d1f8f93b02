// The separators of the user's number format, for frequencies shown to the operator with
// grouped thousands ("14,025.50" or "14.025,50"). The program takes them from the desktop's
// locale; tests set them.
#pragma once

#include <string>

namespace korvel::controller {

struct NumberFormat {
    char decimalPoint = '.';
    char groupSeparator = ',';
    // A text formatted with '.' and ',' (text::formatNumber) in this format.
    std::string localized(const std::string& formatted) const;
};

}  // namespace korvel::controller
