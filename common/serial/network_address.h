// A serial line served over the network: ports.ini may map a port number to "host:port" (a
// host name or IPv4 address) or "[IPv6 address]:port" instead of a device path, for a raw TCP
// connection to a serial server such as ser2net, which sets the line's speed and format
// itself. Read here once for the port backends, the probing of the port dialogs and the
// dialogs' entry of a line; a text that starts with "/" is always a device path.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace korvel {

struct NetworkAddress {
    std::string host;  // a name, an IPv4 address or an IPv6 address (without brackets)
    std::uint16_t port = 0;
    // "host:port", or "[address]:port" for an IPv6 address.
    std::string text() const;
    bool operator==(const NetworkAddress&) const = default;
};

// True when `line` is meant as a network line rather than a device path: it does not start
// with "/" and holds a ":" (a mapped "host:port" as well as a mistyped one).
bool isNetworkLine(std::string_view line);

// The address of a network line, or why the text is none (naming the form it should take).
std::variant<NetworkAddress, std::string> parseNetworkAddress(std::string_view line);

}  // namespace korvel
