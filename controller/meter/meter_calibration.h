// The meter panel's calibration: each of the five readings of an "RM" line is one character
// whose code minus 48 is a raw value 0 to 60; the table turns the raw value of reading i into
// a bar position 0 to 100 through its row i + 5. Only rows 5, 6, 8 and 9 hold positions
// (output power, reflected power, grid current, plate current); every other entry, row 7
// included, counts as 0. Used by frmGPIO.
#pragma once

#include <optional>

namespace korvel::controller {

inline constexpr int meterRawMax = 60;

// The raw value of one reading character, when it lies in 0 to 60 ("0" to "l").
std::optional<int> meterRawValue(char reading);

// The bar position of a raw value in meter row `row` (0 to 10); 0 for entries never filled.
int meterBarPosition(int raw, int row);

}  // namespace korvel::controller
