/*
 * Walks the numeric folders of a proc root and fills one ProcessInfo per process from the exe link
 * (or comm when the link cannot be read) and the first entry of cmdline. Read failures become
 * empty fields, so a process that vanishes mid-walk yields less or is dropped.
 */
#include "desktop/process_snapshot.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace korvel::desktop {

namespace fs = std::filesystem;

namespace {

// cmdline and comm are small; a bound keeps a strange file from growing memory.
constexpr std::size_t maxRead = 64 * 1024;

std::string readSmallFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    // Reads at most maxRead bytes and trims to what arrived; a missing or unreadable file gives an
    // empty string.
    std::string text(maxRead, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

bool isNumber(const std::string& name) {
    if (name.empty())
        return false;
    for (char c : name)
        if (c < '0' || c > '9')
            return false;
    return true;
}

}  // namespace

// An empty text matches at offset 0, so the result is true for any non-empty list.
bool anyProcessContains(const std::vector<ProcessInfo>& processes, std::string_view text) {
    for (const auto& process : processes)
        if (process.executableName.find(text) != std::string::npos ||
            process.argv0.find(text) != std::string::npos)
            return true;
    return false;
}

std::vector<ProcessInfo> readProcessSnapshot(const std::string& procRoot) {
    std::vector<ProcessInfo> processes;
    std::error_code error;
    // An iteration error ends the walk and keeps the processes gathered so far.
    for (fs::directory_iterator it(procRoot, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Skips entries such as self; the cap of 18 digits keeps the value within what std::stol
        // can return for a 64-bit long.
        if (!isNumber(name) || name.size() > 18)
            continue;
        ProcessInfo info;
        info.pid = std::stol(name);
        std::error_code linkError;
        const fs::path exe = fs::read_symlink(it->path() / "exe", linkError);
        if (!linkError) {
            info.executableName = exe.filename().string();
            // A replaced executable reads "name (deleted)".
            const std::string deleted = " (deleted)";
            auto& n = info.executableName;
            // Example: "dovrel (deleted)" becomes "dovrel"; a name that is only the suffix stays
            // as it is.
            if (n.size() > deleted.size() && n.ends_with(deleted))
                n.erase(n.size() - deleted.size());
        } else {
            std::string comm = readSmallFile(it->path() / "comm");
            // comm ends in a newline, which is trimmed here.
            while (!comm.empty() && (comm.back() == '\n' || comm.back() == '\0'))
                comm.pop_back();
            info.executableName = std::move(comm);
        }
        const std::string cmdline = readSmallFile(it->path() / "cmdline");
        // Without a NUL the whole file is kept; an empty cmdline gives an empty argv0.
        info.argv0 = cmdline.substr(0, cmdline.find('\0'));
        if (info.executableName.empty() && info.argv0.empty())
            continue;
        processes.push_back(std::move(info));
    }
    return processes;
}

}  // namespace korvel::desktop
