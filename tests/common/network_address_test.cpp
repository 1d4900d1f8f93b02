// Network lines in ports.ini: which texts are host:port lines and what they connect to.
#include "serial/network_address.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

// IPv6 hosts are kept without their brackets but with any %zone, and text() puts the brackets
// back. Ports 1 and 65535 are the ends of the accepted range.
TEST(NetworkAddress, ReadsNamesIpv4AndBracketedIpv6) {
    struct Case {
        const char* line;
        const char* host;
        int port;
        const char* shown;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"shack.example.org:3001", "shack.example.org", 3001, "shack.example.org:3001"},
             {"192.168.1.20:2000", "192.168.1.20", 2000, "192.168.1.20:2000"},
             {"remote-pi:1", "remote-pi", 1, "remote-pi:1"},
             {"[::1]:65535", "::1", 65535, "[::1]:65535"},
             {"[fe80::2%eth0]:2001", "fe80::2%eth0", 2001, "[fe80::2%eth0]:2001"}}) {
        auto parsed = parseNetworkAddress(c.line);
        // A failed parse holds the reason text, which is printed here when the check fails.
        ASSERT_TRUE(std::holds_alternative<NetworkAddress>(parsed))
            << c.line << ": " << std::get<std::string>(parsed);
        const auto& address = std::get<NetworkAddress>(parsed);
        EXPECT_EQ(address.host, c.host);
        EXPECT_EQ(address.port, c.port);
        EXPECT_EQ(address.text(), c.shown);
        EXPECT_TRUE(isNetworkLine(c.line));
    }
}

// Refused lines include an empty or nonnumeric port, 0 or above 65535, a sign and an empty host.
// Also refused are brackets with no ":port", brackets around a name, a space, a leading hyphen and
// a line break.
TEST(NetworkAddress, RefusesWhatIsNoAddressAndSaysTheForm) {
    for (const char* line : {"shack:", "shack:0", "shack:65536", "shack:20x0", ":2000",
                             "shack:+2000", "[::1]", "[::1]2000", "[]:2000", "[shack]:2000",
                             "sh ack:2000", "-shack:2000", "shack:2000\n3=/dev/ttyS0"}) {
        auto parsed = parseNetworkAddress(line);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << line;
        // Every refusal names the expected form, host:port.
        EXPECT_NE(std::get<std::string>(parsed).find("host:port"), std::string::npos) << line;
    }
    // The two mistakes an operator is most likely to make are named.
    EXPECT_NE(std::get<std::string>(parseNetworkAddress("::1:2000")).find("brackets"),
              std::string::npos);
    // An unbracketed IPv6 address and a URL scheme each get their own hint.
    EXPECT_NE(std::get<std::string>(parseNetworkAddress("rfc2217://shack:2000")).find("raw TCP"),
              std::string::npos);
}

TEST(NetworkAddress, DevicePathsAreNeverNetworkLines) {
    // A colon inside a by-id path does not make it a network line.
    for (const char* device : {"/dev/ttyUSB0", "/dev/serial/by-id/usb-FTDI:if00-port0", "", "COM1"})
        EXPECT_FALSE(isNetworkLine(device)) << device;
}

}  // namespace
}  // namespace korvel
