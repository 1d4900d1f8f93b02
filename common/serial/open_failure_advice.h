// What a failed open of a serial device should tell the operator: not only what went wrong
// but what to do about it. A device that is not there points to the port settings dialog's
// list of the devices present; a device this user may not open names its group and the
// command that adds the user to it; a device held by another program names that program and
// its process where /proc or the device's lock file shows it. The Qt serial port backend
// words its open failures with these; the texts are pure functions of what was found.
#pragma once

#include <optional>
#include <string>

namespace korvel {

struct DeviceHolder {
    std::string program;
    long pid = 0;
};

// The texts, after "Port n (device): ".
std::string missingDeviceText();
// `group` is the group owning the device ("" when unknown); `alreadyMember` says the user is
// listed in it but this session started before that.
std::string permissionText(const std::string& device, const std::string& group, bool alreadyMember);
std::string inUseText(const std::optional<DeviceHolder>& holder);

// The group that owns the device node ("" when it cannot be told).
std::string deviceGroup(const std::string& device);
// Whether the user running this program is listed as a member of `group`.
bool userListedInGroup(const std::string& group);
// The process holding the device open: found in the open files under `procRoot`, else in a
// lock file "LCK..<name>" in `lockFolder`; nothing when neither tells.
std::optional<DeviceHolder> deviceHolder(const std::string& device,
                                         const std::string& procRoot = "/proc",
                                         const std::string& lockFolder = "/run/lock");

}  // namespace korvel
