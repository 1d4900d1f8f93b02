/*
 * Maps port numbers to devices through the [Ports] section of ports.ini, making a new ProfileFile
 * for each call. A number with no entry, or with an empty one, falls back to /dev/ttyS<n-1>.
 */
#include "serial/port_map.h"

#include "serial/network_address.h"
#include "settings/config_paths.h"
#include "settings/profile_file.h"

namespace korvel {

PortMap::PortMap(std::string file)
    : file_(file.empty() ? paths::configFile("ports.ini") : std::move(file)) {}

std::string PortMap::device(int number) const {
    if (number < 1)
        return {};
    auto mapped = ProfileFile(file_).read("Ports", std::to_string(number));
    if (mapped && !mapped->empty())
        return *mapped;
    // Port 1 unmapped gives /dev/ttyS0.
    return "/dev/ttyS" + std::to_string(number - 1);
}

std::vector<std::pair<int, std::string>> PortMap::networkLines() const {
    std::vector<std::pair<int, std::string>> lines;
    const ProfileFile file(file_);
    // Only keys 1 to lastNumber are looked at; any other key in the section is never listed.
    for (int number = 1; number <= lastNumber; ++number) {
        auto mapped = file.read("Ports", std::to_string(number));
        if (mapped && isNetworkLine(*mapped))
            lines.emplace_back(number, *mapped);
    }
    return lines;
}

bool PortMap::setDevice(int number, const std::string& device, std::string* problem) const {
    // A line break in the path would become a line of its own in the file.
    if (number < 1 || device.find_first_of("\r\n") != std::string::npos) {
        if (problem)
            *problem = "Port " + std::to_string(number) + " cannot be mapped to this device";
        return false;
    }
    ProfileFile file(file_);
    if (file.write("Ports", std::to_string(number), device))
        return true;
    // The reason comes from the ProfileFile that failed the write.
    if (problem)
        *problem = file.problem();
    return false;
}

}  // namespace korvel
