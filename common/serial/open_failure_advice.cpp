/*
 * Builds the texts that explain why a serial device could not be opened and gathers what they
 * name: the group owning the device node, whether the user's account lists that group, and which
 * process holds the device, looked for first among the open files under procRoot and then through
 * a lock file in lockFolder.
 */
#include "serial/open_failure_advice.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace korvel {

namespace fs = std::filesystem;

std::string missingDeviceText() {
    return "no such device. Plug the adapter in, or choose one of the devices present from the "
           "list in the port settings dialog.";
}

std::string permissionText(const std::string& device, const std::string& group,
                           bool alreadyMember) {
    // No known group, or root, leaves dialout as the advice; a group the account already lists
    // though access failed means the session began before the membership.
    if (group.empty() || group == "root")
        return "permission denied: " + device +
               " is open to root only. Give it to the group dialout with a udev rule, add your "
               "user to that group (sudo adduser $USER dialout), then log out and in again.";
    if (alreadyMember)
        return "permission denied: " + device + " belongs to the group " + group +
               ", which your user was added to after this session began. Log out and in again.";
    return "permission denied: " + device + " belongs to the group " + group +
           ", which your user is not in. Add it with: sudo adduser $USER " + group +
           ", then log out and in again.";
}

std::string inUseText(const std::optional<DeviceHolder>& holder) {
    if (!holder)
        return "in use by another program. Close the program that holds it, or choose another "
               "port.";
    return "in use by " + holder->program + ", pid " + std::to_string(holder->pid) +
           ". Close it, or choose another port.";
}

std::string deviceGroup(const std::string& device) {
    struct stat node {};
    if (::stat(device.c_str(), &node) != 0)
        return {};
    if (const group* entry = ::getgrgid(node.st_gid))
        return entry->gr_name;
    return {};
}

// This reads the group database, not the groups of the running process, so a user added after
// logging in counts as a member, which lets permissionText's alreadyMember text apply.
bool userListedInGroup(const std::string& name) {
    const passwd* user = ::getpwuid(::getuid());
    const group* entry = ::getgrnam(name.c_str());
    if (!user || !entry)
        return false;
    // A primary group is matched by gid from the passwd entry, supplementary ones by name in
    // gr_mem.
    if (entry->gr_gid == user->pw_gid)
        return true;
    for (char** member = entry->gr_mem; member && *member; ++member)
        if (user->pw_name == std::string(*member))
            return true;
    return false;
}

namespace {

std::string programName(const fs::path& process) {
    std::ifstream in(process / "comm");
    std::string name;
    std::getline(in, name);
    return name;
}

std::optional<DeviceHolder> holderInOpenFiles(const fs::path& target, const fs::path& procRoot) {
    std::error_code error;
    // An error, such as an unreadable procRoot or a process whose fd folder cannot be listed, ends
    // just that loop; the first fd link equal to the target wins.
    for (fs::directory_iterator process(procRoot, error), end; !error && process != end;
         process.increment(error)) {
        const std::string pidText = process->path().filename().string();
        if (pidText.empty() || pidText.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::error_code fdError;
        for (fs::directory_iterator fd(process->path() / "fd", fdError), fdEnd;
             !fdError && fd != fdEnd; fd.increment(fdError)) {
            std::error_code linkError;
            const fs::path opened = fs::read_symlink(fd->path(), linkError);
            if (!linkError && opened == target)
                return DeviceHolder{programName(process->path()), std::stol(pidText)};
        }
    }
    return std::nullopt;
}

std::optional<DeviceHolder> holderInLockFile(const fs::path& target, const fs::path& procRoot,
                                             const fs::path& lockFolder) {
    // The lock is named after the resolved node, so LCK..ttyUSB0 for a link to ttyUSB0, and its
    // pid is read as decimal text.
    std::ifstream lock(lockFolder / ("LCK.." + target.filename().string()));
    long pid = 0;
    if (!(lock >> pid) || pid <= 0)
        return std::nullopt;
    const fs::path process = procRoot / std::to_string(pid);
    std::error_code error;
    if (!fs::exists(process, error))
        return std::nullopt;  // a stale lock of a program that ended
    return DeviceHolder{programName(process), pid};
}

}  // namespace

std::optional<DeviceHolder> deviceHolder(const std::string& device, const std::string& procRoot,
                                         const std::string& lockFolder) {
    std::error_code error;
    // When the path cannot be resolved, it is compared as given.
    fs::path target = fs::canonical(device, error);
    if (error)
        target = device;
    if (auto holder = holderInOpenFiles(target, procRoot))
        return holder;
    return holderInLockFile(target, procRoot, lockFolder);
}

}  // namespace korvel
