#include "amplifier/segment_labels.h"

namespace korvel::controller {

std::optional<std::array<std::string, 6>> segmentBoundaryLabels(int bandIndex) {
    using Row = std::array<std::string, 6>;
    static const Row low = {"1.80 -", "1.84 -  ", "1.88 -", " 1.92 -", " 1.96 -", " 2.00"};
    static const Row halfToOne = {"0.5  -",    " 0.6   -", "  0.7 -",
                                  "   0.8  -", "  0.9  -", "  1.0"};
    static const Row zeroToHalf = {"0.0  -",    "  0.1   -", "  0.2  -",
                                   "  0.3   -", "  0.4  -",  "  0.5"};
    static const Row ten = {"28.0 -", " 28.4 -", " 28.8 -", " 29.2 -", " 29.6 -", " 29.7"};
    switch (bandIndex) {
        case 0:
            return low;
        case 1:
        case 7:
            return halfToOne;
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
            return zeroToHalf;
        case 8:
            return ten;
        default:
            return std::nullopt;
    }
}

}  // namespace korvel::controller
