#include "serial/port_map.h"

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
    return "/dev/ttyS" + std::to_string(number - 1);
}

}  // namespace korvel
