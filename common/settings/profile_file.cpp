#include "settings/profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "text/basic_text.h"

namespace korvel {

namespace {

std::string upperName(const std::string& name) {
    return text::upper(text::trim(name));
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

std::string reason(int error) {
    return std::strerror(error);
}

// The file a path stands for: symbolic links followed (a dangling link names the file that
// writing creates).
std::string resolveLinks(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path current(path);
    std::error_code error;
    for (int hop = 0; hop < 40 && fs::is_symlink(fs::symlink_status(current, error)); ++hop) {
        fs::path target = fs::read_symlink(current, error);
        if (error)
            break;
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return current.string();
}

}  // namespace

void ProfileFile::report(const std::string& problem) const {
    problem_ = problem;
    if (!reported_.insert(problem).second)
        return;
    if (onProblem)
        onProblem(problem);
}

// Parses the file again when it changed on disk since the last look (or was never read).
void ProfileFile::refresh() const {
    Stamp now;
    struct stat info {};
    if (::stat(path_.c_str(), &info) == 0) {
        now = Stamp{
            true, info.st_dev, info.st_ino, info.st_size,
            static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
    }
    if (loaded_ && now == stamp_)
        return;
    loaded_ = true;
    stamp_ = now;
    lines_.clear();
    indexed_ = false;
    unreadable_ = false;
    if (!now.exists)
        return;
    // Only a regular file is read: a pipe would hold the program in the open until some
    // writer came, and a device such as /dev/zero would never end.
    const bool regular = S_ISREG(info.st_mode);
    std::ifstream in;
    if (regular)
        in.open(path_, std::ios::binary);
    const int openError = errno;
    if (regular && in) {
        std::string line;
        while (std::getline(in, line))
            lines_.push_back(line);
        if (!in.bad())
            return;
    }
    lines_.clear();
    unreadable_ = true;
    report("The settings file " + path_ + " could not be read (" +
           (S_ISDIR(info.st_mode) ? std::string("it is a folder")
            : !regular            ? std::string("it is not a regular file")
                                  : reason(openError)) +
           "). The program runs on its default settings and does not write this file.");
}

void ProfileFile::index() const {
    if (indexed_)
        return;
    keys_.clear();
    std::string section;
    bool inSection = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const std::string line = contentOf(lines_[i]);
        if (auto name = sectionOf(line)) {
            section = upperName(*name);
            inSection = true;
            continue;
        }
        if (!inSection)
            continue;
        if (auto entry = entryOf(line))
            keys_.emplace(std::pair{section, upperName(entry->first)}, i);
    }
    indexed_ = true;
}

std::optional<std::size_t> ProfileFile::lineOf(const std::string& section,
                                               const std::string& key) const {
    index();
    auto found = keys_.find({upperName(section), upperName(key)});
    if (found == keys_.end())
        return std::nullopt;
    return found->second;
}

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
    if (!dirty_)
        refresh();
    auto line = lineOf(section, key);
    if (!line)
        return std::nullopt;
    return entryOf(contentOf(lines_[*line]))->second;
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
    if (!dirty_)
        refresh();
    if (unreadable_)
        return false;

    // A value is one line: line breaks inside it would start new entries.
    std::string oneLine = value;
    for (char& c : oneLine)
        if (c == '\r' || c == '\n')
            c = ' ';
    // New and changed lines end the way the file's lines end.
    const std::string lineEnd =
        !lines_.empty() && !lines_.front().empty() && lines_.front().back() == '\r' ? "\r" : "";
    const std::string entry = key + "=" + oneLine + lineEnd;

    if (auto line = lineOf(section, key)) {
        lines_[*line] = entry;
    } else {
        // After the last non-blank line of the section (of its last part, when the name
        // stands twice), or in a new section at the end.
        std::optional<std::size_t> insertAt;
        bool inSection = false;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            const std::string content = contentOf(lines_[i]);
            if (auto name = sectionOf(content)) {
                inSection = upperName(*name) == upperName(section);
                if (inSection && !insertAt)
                    insertAt = i + 1;
                continue;
            }
            if (inSection && !text::trim(content).empty())
                insertAt = i + 1;
        }
        if (insertAt) {
            lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*insertAt), entry);
        } else {
            if (!lines_.empty() && !text::trim(contentOf(lines_.back())).empty())
                lines_.push_back(lineEnd);
            lines_.push_back("[" + section + "]" + lineEnd);
            lines_.push_back(entry);
        }
        indexed_ = false;
    }
    dirty_ = true;
    if (held_)
        return true;
    return store();
}

bool ProfileFile::commit() {
    held_ = false;
    if (!dirty_)
        return true;
    return store();
}

namespace {

// Puts a folder's entries on disk; 0 or the error of the disk. A folder this user may write
// but not read, or a file system that cannot sync folders, is left as it is.
int syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    int error = 0;
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        error = errno;
    ::close(fd);
    return error;
}

}  // namespace

// Writes the lines beside the file under a name of their own, renames them into place and
// syncs the folder.
bool ProfileFile::store() {
    namespace fs = std::filesystem;
    const std::string target = resolveLinks(path_);
    const auto fail = [&](const std::string& why) {
        // The file on disk stays as it was; the next look reads it again.
        dirty_ = false;
        loaded_ = false;
        report("The settings could not be saved to " + path_ + ": " + why + ".");
        return false;
    };
    std::error_code error;
    const fs::path folder = fs::path(target).parent_path();
    if (!folder.empty())
        fs::create_directories(folder, error);

    std::string temporary = target + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return fail(reason(errno));
    struct stat info {};
    mode_t mode = 0;
    if (::stat(target.c_str(), &info) == 0) {
        mode = info.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    std::string all;
    for (const auto& line : lines_)
        all += line + "\n";
    bool written = ::fchmod(fd, mode) == 0;
    int writeError = written ? 0 : errno;
    for (std::size_t done = 0; written && done < all.size();) {
        const ssize_t n = ::write(fd, all.data() + done, all.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            written = false;
            writeError = n < 0 ? errno : EIO;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (written && ::fsync(fd) != 0)
        written = false, writeError = errno;
    if (::close(fd) != 0 && written)
        written = false, writeError = errno;
    if (!written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        const int why = written ? errno : writeError;
        ::unlink(temporary.c_str());
        return fail(reason(why));
    }
    // The rename lives in the folder: until the folder is on disk too, a power cut may bring
    // back the old file or none.
    if (const int syncError = syncFolder(folder.empty() ? fs::path(".") : folder))
        return fail(reason(syncError));
    dirty_ = false;
    problem_.clear();
    // The lines in memory are the file now: only a change by someone else makes a new parse.
    if (::stat(path_.c_str(), &info) == 0)
        stamp_ = Stamp{
            true, info.st_dev, info.st_ino, info.st_size,
            static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
    else
        loaded_ = false;
    return true;
}

}  // namespace korvel
