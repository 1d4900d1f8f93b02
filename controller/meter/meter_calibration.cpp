/*
 * Turns one reading character of a meter line into a bar position in two steps. meterRawValue
 * decodes and range-checks the character, and meterBarPosition looks the raw value up in the row
 * chosen by its number. The rows hold 37, 16, 56 and 57 entries, so raw 57 to 60 gives 0 in every
 * row, and reflected power gives 0 from raw 16 upwards.
 */
#include "meter/meter_calibration.h"

#include <array>
#include <vector>

namespace korvel::controller {

namespace {

// Bar positions listed from raw value 0 upwards; raw values beyond a row's end give 0.
const std::vector<int> outputPowerRow = {0,  0,  1,  2,  3,  4,  5,  6,  7,  9,  13, 15, 18,
                                         20, 22, 24, 27, 31, 36, 40, 45, 49, 54, 58, 63, 67,
                                         72, 76, 83, 90, 94, 99, 99, 99, 99, 99, 99};
const std::vector<int> reflectedPowerRow = {0,  1,  3,  4,  9,  15, 21,  27,
                                            33, 44, 52, 65, 77, 90, 100, 100};
const std::vector<int> gridCurrentRow = {0,  1,  3,  5,  7,  9,  11, 13, 15, 17, 19, 21, 23, 25,
                                         27, 28, 30, 32, 34, 36, 37, 38, 40, 42, 44, 46, 48, 49,
                                         51, 53, 55, 56, 58, 60, 62, 64, 66, 68, 69, 71, 73, 75,
                                         77, 78, 80, 81, 83, 85, 87, 89, 91, 92, 94, 96, 98, 100};
const std::vector<int> plateCurrentRow = {
    0,  3,  5,  7,  9,  10, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33, 35,
    37, 39, 41, 43, 45, 47, 49, 51, 53, 54, 56, 58, 60, 61, 63, 65, 66, 67, 69,
    71, 72, 74, 76, 77, 79, 81, 82, 84, 86, 87, 89, 91, 92, 94, 96, 97, 99, 100};

const std::vector<int>* rowOf(int row) {
    switch (row) {
        case 5:
            return &outputPowerRow;
        case 6:
            return &reflectedPowerRow;
        case 8:
            return &gridCurrentRow;
        case 9:
            return &plateCurrentRow;
        default:
            return nullptr;
    }
}

}  // namespace

std::optional<int> meterRawValue(char reading) {
    // The char goes through unsigned char, so bytes above 127 give large codes that fail the range
    // check instead of negative ones; '5' (code 53) gives 5, and '/' (47) gives -1 and is
    // rejected.
    const int raw = static_cast<unsigned char>(reading) - 48;
    if (raw < 0 || raw > meterRawMax)
        return std::nullopt;
    return raw;
}

int meterBarPosition(int raw, int row) {
    const std::vector<int>* positions = rowOf(row);
    // For example, raw 5 in row 5 gives 4, raw 20 in row 6 gives 0 because that row has 16
    // entries, and a negative raw value gives 0.
    if (!positions || raw < 0 || raw >= static_cast<int>(positions->size()))
        return 0;
    return (*positions)[static_cast<std::size_t>(raw)];
}

}  // namespace korvel::controller
