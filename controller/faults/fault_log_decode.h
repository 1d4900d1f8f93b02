// Decoding of one fault log line of the amplifier ("SFAULT LOG =" or "HFAULT LOG =" followed
// by eight fault numbers separated by two blanks) into the eight fault numbers, oldest first.
// Used by the fault viewer's recognition (frmFaultCode::Fehler_erkennung).
#pragma once

#include <array>
#include <optional>
#include <string>

namespace korvel::controller {

enum class FaultLogKind { None, Soft, Hard };

// Which log the line holds: the prefix "SFAULT LOG =" or "HFAULT LOG =", exactly as written.
FaultLogKind faultLogKind(const std::string& line);

// The work text of a recognised line: one blank, the text after the 12-character prefix, two
// blanks.
std::string faultLogWorkText(const std::string& line);

// The entries of the work text: each is the text between one double blank and the next.
// Blank-only entries (the amplifier may put one or two blanks after "=") are passed over. An
// entry that is not a 16-bit number, or is missing because the line holds fewer than eight,
// gives no number.
std::array<std::optional<std::int16_t>, 8> decodeFaultNumbers(const std::string& workText);

}  // namespace korvel::controller
