// A private-profile ini file as the programs keep their settings: [Section] headers and
// Key=value lines, plain text without quoting or escaping. Reads re-read the file each time
// (another program may have written it); sections and keys match without regard to case.
// Writes change one value and keep every other line of the file as it was; the first write
// creates the file and its folder.
#pragma once

#include <optional>
#include <string>

namespace korvel {

class ProfileFile {
  public:
    explicit ProfileFile(std::string path) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }

    // The value as written, blanks around it removed and one pair of surrounding quotes
    // dropped; nothing when the file, the section or the key is missing.
    std::optional<std::string> read(const std::string& section, const std::string& key) const;

    // The value exactly as written after the '=' (for the settings store, which keeps values
    // whole); nothing when the file, the section or the key is missing.
    std::optional<std::string> readRaw(const std::string& section, const std::string& key) const;

    // Integer read: a missing key or an empty value gives `fallback`; otherwise the leading
    // number of the value (blanks, an optional sign, decimal digits, or 0x and hex digits);
    // a value with no leading number gives 0.
    long readInt(const std::string& section, const std::string& key, long fallback) const;

    // Text read into a buffer of `bufferSize` characters, so at most bufferSize - 1 characters
    // of the value (or of the fallback) come back.
    std::string readText(const std::string& section, const std::string& key,
                         const std::string& fallback, std::size_t bufferSize = 16) const;

    // Writes Key=value into the section (appending the section or key when missing).
    // Returns false, leaving the file as it was, when the file cannot be written.
    bool write(const std::string& section, const std::string& key, const std::string& value);

    // The leading-number rule of readInt, for callers that hold a text already.
    static long leadingInteger(const std::string& value);

  private:
    std::string path_;
};

}  // namespace korvel
