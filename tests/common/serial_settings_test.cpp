/*
 * Tests the serial settings text and the fake port's property rules. SerialSettings::parse returns
 * either the settings or a reason string, and text() writes the settings back out. FakeSerialPort
 * takes a PortMap read from a ports.ini and acts like the port control. Its setters return a
 * Failure that is set when the call is refused. Failure messages name the port number and its
 * device.
 */
#include "serial/serial_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "serial/fake_serial_port.h"
#include "temp_folder.h"

namespace korvel {
namespace {

TEST(SerialSettingsText, AcceptsWhatTheDialogsOffer) {
    // One accepted text and the four fields it must parse to.
    struct Case {
        const char* text;
        long baud;
        SerialSettings::Parity parity;
        int dataBits;
        SerialSettings::StopBits stopBits;
    };
    using P = SerialSettings::Parity;
    using S = SerialSettings::StopBits;
    // Parity letters are accepted in either case, fields may have spaces around them, and stop
    // bits may be 1.5.
    for (const Case& c :
         std::initializer_list<Case>{{"9600,n,8,1", 9600, P::None, 8, S::One},
                                     {"38400,N,8,1", 38400, P::None, 8, S::One},
                                     {"19200,o,7,1.5", 19200, P::Odd, 7, S::OneAndHalf},
                                     {"9600,M,8,2", 9600, P::Mark, 8, S::Two},
                                     {"110,s,4,1", 110, P::Space, 4, S::One},
                                     {"256000,E,5,2", 256000, P::Even, 5, S::Two},
                                     {" 4800 , e , 8 , 1 ", 4800, P::Even, 8, S::One}}) {
        auto parsed = SerialSettings::parse(c.text);
        // Streaming std::get<std::string> works here only because a failed assert means the
        // variant holds the refusal reason.
        ASSERT_TRUE(std::holds_alternative<SerialSettings>(parsed))
            << c.text << ": " << std::get<std::string>(parsed);
        const auto& s = std::get<SerialSettings>(parsed);
        EXPECT_EQ(s.baudRate, c.baud) << c.text;
        EXPECT_EQ(s.parity, c.parity) << c.text;
        EXPECT_EQ(s.dataBits, c.dataBits) << c.text;
        EXPECT_EQ(s.stopBits, c.stopBits) << c.text;
    }
    // text() writes parity in lower case, so "O" comes back as "o".
    EXPECT_EQ(std::get<SerialSettings>(SerialSettings::parse("19200,O,7,1.5")).text(),
              "19200,o,7,1.5");
}

TEST(SerialSettingsText, RefusedStringsSayWhatIsWrong) {
    struct Case {
        const char* text;
        const char* because;
    };
    // Each reason is matched as a substring, so the shorter entries need only name the field and
    // its value.
    for (const Case& c : std::initializer_list<Case>{
             {"", "expected speed, parity, data bits and stop bits"},
             {"9600,n,8", "expected speed, parity, data bits and stop bits"},
             {"9600,n,8,1,1", "expected speed, parity, data bits and stop bits"},
             {"9601,n,8,1", "speed 9601 is not supported"},
             {"fast,n,8,1", "speed \"fast\" is not a number"},
             {"9600,x,8,1", "parity \"x\" is not one of n, e, o, m, s"},
             {"9600,no,8,1", "parity \"no\""},
             {"9600,n,9,1", "data bits \"9\" must be 4, 5, 6, 7 or 8"},
             {"9600,n,3,1", "data bits \"3\""},
             {"9600,n,8,3", "stop bits \"3\" must be 1, 1.5 or 2"},
             {"9600,n,8,1.0", "stop bits \"1.0\""}}) {
        auto parsed = SerialSettings::parse(c.text);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
        EXPECT_NE(std::get<std::string>(parsed).find(c.because), std::string::npos)
            << c.text << " -> " << std::get<std::string>(parsed);
    }
}

TEST(SerialPortControl, PropertiesBehaveAsThePortControlDoes) {
    // The ports file does not exist, and the assertions show the defaults that follow: port 1 on
    // /dev/ttyS0 at 9600,n,8,1.
    FakeSerialPort port(PortMap("/nonexistent/ports.ini"));
    EXPECT_EQ(port.settings(), "9600,n,8,1");
    EXPECT_EQ(port.device(), "/dev/ttyS0");
    // A true Failure means refused, so EXPECT_TRUE marks a refusal and EXPECT_FALSE a success.
    EXPECT_TRUE(port.setSettings("bogus"));
    EXPECT_EQ(port.settings(), "9600,n,8,1");  // a refused string changes nothing
    // Handshaking value 4 is refused and 2 is accepted.
    EXPECT_TRUE(port.setHandshaking(4));
    EXPECT_FALSE(port.setHandshaking(2));

    EXPECT_TRUE(port.output("lost"));  // writing to a closed port fails
    ASSERT_FALSE(port.setPortOpen(true));
    EXPECT_TRUE(port.setPortOpen(true));  // already open
    EXPECT_TRUE(port.setCommPort(3));     // no port change while open
    // Unlike the port number, settings may change while the port is open.
    EXPECT_FALSE(port.setSettings("38400,n,8,1"));
    EXPECT_EQ(port.settings(), "38400,n,8,1");

    int notifications = 0;
    port.onReceive = [&] { ++notifications; };
    // With null discard on, input returns "ACON\r\n" without the NUL. Each arrive call notifies
    // once, giving two notifications.
    port.setNullDiscard(true);
    port.arrive(std::string("AC\0ON", 5));
    port.arrive("\r\n");
    EXPECT_EQ(notifications, 2);
    EXPECT_EQ(port.inBufferCount(), 7);
    EXPECT_EQ(port.input(), "ACON\r\n");
    EXPECT_EQ(port.inBufferCount(), 0);

    std::string failure;
    port.onFailure = [&](const std::string& why) { failure = why; };
    // A broken line closes the port and reports through onFailure, prefixed "Port 1 (/dev/ttyS0):
    // ".
    port.breakLine();
    EXPECT_FALSE(port.portOpen());
    EXPECT_EQ(failure, "Port 1 (/dev/ttyS0): device went away");

    // failNextOpen refuses just the next open, and its reason gets the same port prefix.
    port.failNextOpen("no such device");
    EXPECT_EQ(port.setPortOpen(true), "Port 1 (/dev/ttyS0): no such device");
    EXPECT_FALSE(port.portOpen());
}

// A hand-edited ports.ini may map a port to a text of any length: what the port says names it
// by its beginning, so that a message box or the status bar stays readable.
TEST(SerialPortControl, AVeryLongMappedPathIsNamedByItsBeginning) {
    testing::TempFolder temp{"korvel-longpath"};
    const std::string file = (std::filesystem::path(temp.dir()) / "ports.ini").string();
    // This gives 10005 characters, and the message keeps only the first 80 followed by "...".
    const std::string path = "/dev/" + std::string(10000, 'a');
    std::ofstream(file) << "[Ports]\n1=" << path << "\n";
    FakeSerialPort port{PortMap(file)};
    ASSERT_EQ(port.device(), path);
    port.failNextOpen("no such device");
    const Failure failure = port.setPortOpen(true);
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, "Port 1 (" + path.substr(0, 80) + "...): no such device");
}

}  // namespace
}  // namespace korvel
