#include "settings/profile_file.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "text/basic_text.h"

namespace korvel {

namespace {

bool sameName(const std::string& a, const std::string& b) {
    return text::upper(text::trim(a)) == text::upper(text::trim(b));
}

// The file's lines as they stand, each without its LF; a CR before the LF stays part of the
// line, so a rewrite gives back every untouched line byte for byte.
std::vector<std::string> readLines(const std::string& path, bool& exists) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    exists = static_cast<bool>(in);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// A line without the CR of a CR LF line end.
std::string contentOf(const std::string& line) {
    if (!line.empty() && line.back() == '\r')
        return line.substr(0, line.size() - 1);
    return line;
}

// Section name when the line is a [Section] header.
std::optional<std::string> sectionOf(const std::string& line) {
    std::string trimmed = text::trim(line);
    if (trimmed.size() < 2 || trimmed.front() != '[')
        return std::nullopt;
    auto close = trimmed.find(']');
    if (close == std::string::npos)
        return std::nullopt;
    return trimmed.substr(1, close - 1);
}

// Key and value when the line is a Key=value line.
std::optional<std::pair<std::string, std::string>> entryOf(const std::string& line) {
    auto equals = line.find('=');
    if (equals == std::string::npos)
        return std::nullopt;
    std::string key = text::trim(line.substr(0, equals));
    if (key.empty() || key.front() == ';')
        return std::nullopt;
    return std::pair{key, line.substr(equals + 1)};
}

}  // namespace

std::optional<std::string> ProfileFile::read(const std::string& section,
                                             const std::string& key) const {
    auto raw = readRaw(section, key);
    if (!raw)
        return std::nullopt;
    std::string value = text::trim(*raw);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

std::optional<std::string> ProfileFile::readRaw(const std::string& section,
                                                const std::string& key) const {
    bool exists = false;
    auto lines = readLines(path_, exists);
    bool inSection = false;
    for (const auto& raw : lines) {
        const std::string line = contentOf(raw);
        if (auto name = sectionOf(line)) {
            inSection = sameName(*name, section);
            continue;
        }
        if (!inSection)
            continue;
        auto entry = entryOf(line);
        if (!entry || !sameName(entry->first, key))
            continue;
        return entry->second;
    }
    return std::nullopt;
}

long ProfileFile::leadingInteger(const std::string& value) {
    std::string trimmed = text::trimLeft(value);
    const char* start = trimmed.c_str();
    bool negative = false;
    if (*start == '+' || *start == '-')
        negative = *start++ == '-';
    int base = 10;
    if (start[0] == '0' && (start[1] == 'x' || start[1] == 'X'))
        base = 16, start += 2;
    errno = 0;
    char* end = nullptr;
    long long magnitude = std::strtoll(start, &end, base);
    if (end == start || *start == '+' || *start == '-' || *start == ' ')
        return 0;
    long long result = negative ? -magnitude : magnitude;
    // The platform reads into a 32-bit integer; larger values wrap as it does.
    return static_cast<long>(static_cast<std::int32_t>(static_cast<std::uint32_t>(result)));
}

long ProfileFile::readInt(const std::string& section, const std::string& key, long fallback) const {
    auto value = read(section, key);
    if (!value || value->empty())
        return fallback;
    return leadingInteger(*value);
}

std::string ProfileFile::readText(const std::string& section, const std::string& key,
                                  const std::string& fallback, std::size_t bufferSize) const {
    std::string value = read(section, key).value_or(fallback);
    std::size_t limit = bufferSize == 0 ? 0 : bufferSize - 1;
    if (value.size() > limit)
        value.resize(limit);
    return value;
}

bool ProfileFile::write(const std::string& section, const std::string& key,
                        const std::string& value) {
    bool exists = false;
    auto lines = readLines(path_, exists);

    std::ptrdiff_t sectionLine = -1;
    std::ptrdiff_t lastInSection = -1;
    std::ptrdiff_t keyLine = -1;
    bool inSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string line = contentOf(lines[i]);
        if (auto name = sectionOf(line)) {
            inSection = sameName(*name, section);
            if (inSection && sectionLine < 0)
                sectionLine = lastInSection = static_cast<long>(i);
            continue;
        }
        if (!inSection)
            continue;
        if (!text::trim(line).empty())
            lastInSection = static_cast<long>(i);
        auto entry = entryOf(line);
        if (entry && keyLine < 0 && sameName(entry->first, key))
            keyLine = static_cast<long>(i);
    }

    // A value is one line: line breaks inside it would start new entries.
    std::string oneLine = value;
    for (char& c : oneLine)
        if (c == '\r' || c == '\n')
            c = ' ';
    // New and changed lines end the way the file's lines end.
    const std::string lineEnd =
        !lines.empty() && !lines.front().empty() && lines.front().back() == '\r' ? "\r" : "";
    const std::string entry = key + "=" + oneLine + lineEnd;
    if (keyLine >= 0) {
        lines[static_cast<std::size_t>(keyLine)] = entry;
    } else if (sectionLine >= 0) {
        lines.insert(lines.begin() + lastInSection + 1, entry);
    } else {
        if (!lines.empty() && !text::trim(contentOf(lines.back())).empty())
            lines.push_back(lineEnd);
        lines.push_back("[" + section + "]" + lineEnd);
        lines.push_back(entry);
    }

    std::error_code ignored;
    auto folder = std::filesystem::path(path_).parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder, ignored);
    // Write beside the file and rename, so a failed write never leaves half a file.
    const std::string temporary = path_ + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        for (const auto& line : lines)
            out << line << "\n";
        if (!out.flush())
            return false;
    }
    std::filesystem::rename(temporary, path_, ignored);
    if (ignored) {
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    return true;
}

}  // namespace korvel
