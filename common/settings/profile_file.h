// A private-profile ini file as the programs keep their settings: [Section] headers and
// Key=value lines, plain text without quoting or escaping; sections and keys match without
// regard to case. The file is parsed once and again only when it changed on disk (another
// program may write it), so each read is a lookup. Writes change one value and keep every
// other line of the file as it was; the first write creates the file and its folder. A file
// is written beside itself and renamed into place, through a symbolic link to the file the
// link names, keeping the file's permission bits. A file that exists but cannot be read is
// never written: the program runs on its defaults and leaves the file alone. Every problem is
// reported once, naming the file, through onProblem.
#pragma once

#include <sys/types.h>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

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

    // Writes Key=value into the section (appending the section or key when missing). Returns
    // false, leaving the file as it was, when the file cannot be written or could not be
    // read. While writes are held the value is kept and written by commit().
    bool write(const std::string& section, const std::string& key, const std::string& value);

    // Holds the writes that follow until commit(), which writes the file once (the values a
    // program saves when it ends). False when the file could not be written.
    void holdWrites() { held_ = true; }
    bool commit();

    // The last problem with the file, naming it; empty while all went well.
    const std::string& problem() const { return problem_; }
    // Runs once for each new problem: the file could not be read, a write failed.
    std::function<void(const std::string& problem)> onProblem;

    // The leading-number rule of readInt, for callers that hold a text already.
    static long leadingInteger(const std::string& value);

  private:
    struct Stamp {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        long long modifiedNs = 0;
        bool operator==(const Stamp&) const = default;
    };
    void refresh() const;
    void index() const;
    std::optional<std::size_t> lineOf(const std::string& section, const std::string& key) const;
    bool store();
    void report(const std::string& problem) const;

    std::string path_;
    mutable std::vector<std::string> lines_;
    // Upper-case section and key to the first line holding the key.
    mutable std::map<std::pair<std::string, std::string>, std::size_t> keys_;
    mutable bool indexed_ = false;
    mutable bool loaded_ = false;
    mutable bool unreadable_ = false;
    mutable Stamp stamp_;
    mutable std::string problem_;
    mutable std::set<std::string> reported_;
    bool held_ = false;
    bool dirty_ = false;
};

}  // namespace korvel
