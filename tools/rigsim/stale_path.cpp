/*
 * Removes a leftover symbolic link or socket before rigsim creates one at that path, and refuses
 * to touch any other kind of file.
 */
#include "stale_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rigsim {

std::string removeStale(const std::string& path, PathKind kind) {
    // lstat judges a link itself, not its target, so a dangling link is still found and removed.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return errno == ENOENT ? std::string() : path + ": " + std::strerror(errno);
    const bool sameKind =
        kind == PathKind::SymbolicLink ? S_ISLNK(info.st_mode) : S_ISSOCK(info.st_mode);
    if (!sameKind)
        return path + " exists and is not a " +
               (kind == PathKind::SymbolicLink ? "symbolic link" : "socket") + "; not replaced";
    if (::unlink(path.c_str()) != 0)
        return path + ": " + std::strerror(errno);
    return {};
}

}  // namespace rigsim
