// Frequency texts as the clients of the outside programs handle them: the number value of a
// text with its last character replaced by "0" (its 10 kHz step when it counts whole
// kilohertz), whether the value lies more than 4 above or below that step (the last digit is
// 5 to 9), and a number written as text (whole numbers without a point). Used by DDEClient
// and HRDClient.
#pragma once

#include <string>

namespace korvel::controller {

double lastDigitZero(const std::string& text);
bool beyondHalfStep(double value, double step);
std::string numberText(double value);

}  // namespace korvel::controller
