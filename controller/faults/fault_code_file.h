// Reading the fault-code table "AlphaFaultCodes.csv". The file is read item by item with the
// comma-delimited input rule (an item ends at a comma or a line end; a quoted item loses its
// quotes, an unquoted one its surrounding blanks), every item followed by CR LF; that work
// text is then cut at ";" into cells, the text strictly between two consecutive ";". Four
// cells make a table row, so a file whose lines hold five ";"-separated fields a;b;c;d;e
// gives row r = fields b, c, d of line r + 1. Used by the fault viewer (frmFaultCode) when it
// loads; pure apart from reading the file.
#pragma once

#include <string>
#include <vector>

namespace korvel::controller {

// The items of a text under the comma-delimited input rule, in file order.
std::vector<std::string> commaDelimitedItems(const std::string& content);

// The work text: every item followed by CR LF.
std::string faultCodeWorkText(const std::string& content);

// The cells of the work text: the texts strictly between consecutive ";" (the text before the
// first ";" and after the last one is not a cell).
std::vector<std::string> semicolonCells(const std::string& workText);

// Why the code file could not be read. The numbers are those the operator sees as "Error Nr.".
enum class FaultCodeError {
    None = 0,
    FileNotFound = 53,
    PathNotFound = 76,
    AccessError = 75,
    Malformed = 62,
};

struct FaultCodeFile {
    FaultCodeError error = FaultCodeError::None;
    std::string content;
};

// Files larger than this are not a fault-code table.
inline constexpr std::size_t faultCodeFileLimit = 1 << 20;

// Reads the whole file, telling a missing file from a missing folder and from a file that
// cannot be read; a file over the limit, holding NUL bytes or an unterminated quote is
// malformed.
FaultCodeFile readFaultCodeFile(const std::string& path);

// The operator's message for a load error (empty for None).
std::string faultCodeErrorMessage(FaultCodeError error);

}  // namespace korvel::controller
