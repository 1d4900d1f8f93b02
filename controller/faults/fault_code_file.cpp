/*
 * Reads the fault-code table file and splits it into items and cells. readFaultCodeFile checks the
 * path, size and content, and returns the raw text or an error code. faultCodeWorkText runs
 * commaDelimitedItems over that text and ends each item with CR LF. semicolonCells then cuts the
 * result into cells, which the fault viewer lays out four to a row. faultCodeErrorMessage gives
 * the operator's text for each error.
 */
#include "faults/fault_code_file.h"

#include <sys/stat.h>
#include <cerrno>
#include <fstream>
#include <iterator>

#include "text/basic_text.h"

namespace korvel::controller {

namespace {

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Moves past one line end (CR LF, CR or LF) at `at`.
std::size_t pastLineEnd(const std::string& s, std::size_t at) {
    if (at < s.size() && s[at] == '\r')
        ++at;
    if (at < s.size() && s[at] == '\n')
        ++at;
    return at;
}

// Where a quoted item starting at `at` (on its opening quote) ends, or npos if it never does.
std::size_t closingQuote(const std::string& s, std::size_t at) {
    // A doubled quote is no escape: the item ends at the very next quote.
    return s.find('"', at + 1);
}

std::string parentFolder(const std::string& path) {
    // Examples: "data/AlphaFaultCodes.csv" gives "data", "/x.csv" gives "/", and a bare name gives
    // ".".
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

// Example: the text "x,y" z,w followed by CR LF gives the items "x,y" and "w". The comma inside
// the quotes stays in the item, and " z" after the closing quote is dropped. A blank line gives
// one empty item.
std::vector<std::string> commaDelimitedItems(const std::string& content) {
    std::vector<std::string> items;
    std::size_t at = 0;
    while (at < content.size()) {
        while (at < content.size() && isBlank(content[at]))
            ++at;
        std::string item;
        if (at < content.size() && content[at] == '"') {
            std::size_t close = closingQuote(content, at);
            // An unterminated quote takes the rest of the text; readFaultCodeFile rejects such
            // files, so LoadCodeTable never splits them.
            if (close == std::string::npos)
                close = content.size();
            item = content.substr(at + 1, close - at - 1);
            at = close + 1;
            // Whatever follows the closing quote up to the delimiter is not part of the item.
            while (at < content.size() && content[at] != ',' && !isLineEnd(content[at]))
                ++at;
        } else {
            const std::size_t start = at;
            while (at < content.size() && content[at] != ',' && !isLineEnd(content[at]))
                ++at;
            item = text::trimRight(content.substr(start, at - start));
        }
        items.push_back(std::move(item));
        if (at >= content.size())
            break;
        if (content[at] == ',') {
            ++at;
            // A comma at the very end of the text or of a line leaves one more, empty item.
            if (at >= content.size() || isLineEnd(content[at])) {
                items.emplace_back();
                at = pastLineEnd(content, at);
            }
        } else {
            at = pastLineEnd(content, at);
        }
    }
    return items;
}

std::string faultCodeWorkText(const std::string& content) {
    std::string work;
    for (const std::string& item : commaDelimitedItems(content))
        work += item + "\r\n";
    return work;
}

std::vector<std::string> semicolonCells(const std::string& workText) {
    std::vector<std::string> cells;
    std::size_t open = workText.find(';');
    while (open != std::string::npos) {
        // Each closing ';' also opens the next cell, so a cell can span the CR LF between two
        // items; a text with fewer than two ';' has no cells.
        const std::size_t close = workText.find(';', open + 1);
        if (close == std::string::npos)
            break;
        cells.push_back(workText.substr(open + 1, close - open - 1));
        open = close;
    }
    return cells;
}

FaultCodeFile readFaultCodeFile(const std::string& path) {
    FaultCodeFile file;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // A missing entry is told apart by its folder: if the folder exists, the file is not found
        // (53); if not, the path is not found (76). Any other stat failure, such as EACCES, is an
        // access error (75).
        if (errno == ENOENT || errno == ENOTDIR) {
            struct stat folder {};
            const bool folderThere =
                ::stat(parentFolder(path).c_str(), &folder) == 0 && S_ISDIR(folder.st_mode);
            file.error = folderThere ? FaultCodeError::FileNotFound : FaultCodeError::PathNotFound;
        } else {
            file.error = FaultCodeError::AccessError;
        }
        return file;
    }
    if (!S_ISREG(info.st_mode)) {
        file.error = FaultCodeError::AccessError;
        return file;
    }
    // The size is checked against the limit before reading and again while reading, because the
    // file can grow after stat.
    if (static_cast<std::size_t>(info.st_size) > faultCodeFileLimit) {
        file.error = FaultCodeError::Malformed;
        return file;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        file.error = FaultCodeError::AccessError;
        return file;
    }
    std::string content;
    content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[4096];
    // read fails on the last, short chunk, but gcount still lets that tail be appended; the loop
    // ends when nothing more was read.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        content.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (content.size() > faultCodeFileLimit) {
            file.error = FaultCodeError::Malformed;
            return file;
        }
    }
    if (in.bad()) {
        file.error = FaultCodeError::AccessError;
        return file;
    }
    if (content.find('\0') != std::string::npos) {
        file.error = FaultCodeError::Malformed;
        return file;
    }
    // An opening quote without its closing one swallows the rest of the file.
    for (std::size_t at = 0; at < content.size();) {
        while (at < content.size() && isBlank(content[at]))
            ++at;
        if (at < content.size() && content[at] == '"') {
            const std::size_t close = closingQuote(content, at);
            if (close == std::string::npos) {
                file.error = FaultCodeError::Malformed;
                return file;
            }
            at = close + 1;
        }
        while (at < content.size() && content[at] != ',' && !isLineEnd(content[at]))
            ++at;
        // One delimiter character is passed per item; the LF of a CR LF is passed over on the next
        // round as an empty item.
        if (at < content.size())
            ++at;
    }
    file.content = std::move(content);
    return file;
}

std::string faultCodeErrorMessage(FaultCodeError error) {
    switch (error) {
        case FaultCodeError::None:
            return {};
        case FaultCodeError::FileNotFound:
            return "Datei nicht gefunden";
        case FaultCodeError::PathNotFound:
            return "Pfadeingabe falsch ";
        case FaultCodeError::AccessError:
            return "Pfadeingabe falsch ausgefüllt";
        case FaultCodeError::Malformed:
            return "Datei fehlerhaft";
    }
    // Reached only for a value outside the enumeration.
    return {};
}

}  // namespace korvel::controller
