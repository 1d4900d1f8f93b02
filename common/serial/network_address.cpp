/*
 * Parses a network line in two forms, a bracketed IPv6 literal or a host name or IPv4 address,
 * each followed by a colon and a decimal port. It returns the address or a refusal quoting at most
 * 80 characters of the text and naming the accepted form; text() writes an address back in the
 * form it parses.
 */
#include "serial/network_address.h"

#include <algorithm>
#include <cctype>

namespace korvel {

namespace {

const std::string form = " (write host:port, or [IPv6 address]:port, with a port from 1 to 65535)";

bool isHostNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
}

// An IPv6 literal as it may stand in brackets: hex digits and colons, a dotted IPv4 tail, a
// zone after "%" (an interface name).
bool isIpv6Literal(std::string_view text) {
    const auto zone = text.find('%');
    const std::string_view address = text.substr(0, zone);
    if (address.find(':') == std::string_view::npos)
        return false;
    const bool addressOk = std::all_of(address.begin(), address.end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
    });
    if (!addressOk)
        return false;
    if (zone == std::string_view::npos)
        return true;
    const std::string_view name = text.substr(zone + 1);
    // After "%" a zone name must follow: "fe80::1%eth0" passes, "fe80::1%" does not.
    return !name.empty() && std::all_of(name.begin(), name.end(), isHostNameCharacter);
}

// Decimal digits only, 1 to 65535.
bool readPort(std::string_view text, std::uint16_t& port) {
    // At most five digits keeps the sum small before the range check, which refuses "0" and
    // "65536".
    if (text.empty() || text.size() > 5 || !std::all_of(text.begin(), text.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        }))
        return false;
    long value = 0;
    for (char c : text)
        value = value * 10 + (c - '0');
    if (value < 1 || value > 65535)
        return false;
    port = static_cast<std::uint16_t>(value);
    return true;
}

}  // namespace

std::string NetworkAddress::text() const {
    // Only an IPv6 host can hold a colon, since parsing refuses a second colon outside brackets.
    const std::string shownHost = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    return shownHost + ":" + std::to_string(port);
}

bool isNetworkLine(std::string_view line) {
    // "/dev/ttyUSB0" is a device path and "shack:3001" a network line; "shack3001" without a colon
    // counts as a device path here.
    return !line.empty() && line.front() != '/' && line.find(':') != std::string_view::npos;
}

std::variant<NetworkAddress, std::string> parseNetworkAddress(std::string_view line) {
    const std::string shown(line.substr(0, 80));
    const std::string refused =
        "\"" + shown + (line.size() > 80 ? "..." : "") + "\" is not a network line" + form;
    if (line.find("://") != std::string_view::npos)
        return "\"" + shown + "\" is not a network line: only raw TCP lines (ser2net's tcp " +
               "accepter) are supported" + form;
    NetworkAddress address;
    std::string_view portText;
    if (!line.empty() && line.front() == '[') {
        const auto close = line.find(']');
        // The closing bracket must be followed by ":" and at least one more character, so "[::1]"
        // and "[::1]:" are refused.
        if (close == std::string_view::npos || close + 1 >= line.size() || line[close + 1] != ':')
            return refused;
        const std::string_view host = line.substr(1, close - 1);
        if (!isIpv6Literal(host))
            return refused;
        address.host = std::string(host);
        portText = line.substr(close + 2);
    } else {
        const auto colon = line.find(':');
        if (colon == std::string_view::npos)
            return refused;
        // A second colon outside brackets means an unbracketed IPv6 address, as in "fe80::1:3001",
        // which gets its own reason.
        if (line.find(':', colon + 1) != std::string_view::npos)
            return "\"" + shown + "\" is not a network line: an IPv6 address stands in " +
                   "brackets" + form;
        const std::string_view host = line.substr(0, colon);
        if (host.empty() || host.size() > 253 ||
            !std::all_of(host.begin(), host.end(), isHostNameCharacter) || host.front() == '-' ||
            host.front() == '.')
            return refused;
        address.host = std::string(host);
        portText = line.substr(colon + 1);
    }
    if (!readPort(portText, address.port))
        return refused;
    return address;
}

}  // namespace korvel
