// linkpeer's serving half over the in-memory link: standard-input lines become item changes,
// overlong lines are refused whole, and what peers send is reported on one line each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "line_splitter.h"
#include "link/memory_transport.h"
#include "peer_server.h"

namespace korvel::linkpeer {
namespace {

TEST(LinkPeer, StandardInputIsCutIntoBoundedLines) {
    std::vector<std::string> lines;
    int overlong = 0;
    LineSplitter splitter;
    splitter.onLine = [&](const std::string& line) { lines.push_back(line); };
    splitter.onOverlong = [&] { ++overlong; };

    const std::string longest(LineSplitter::maxLine, 'x');
    splitter.feed("lbl6=140");
    splitter.feed("25\r\nlbl5=7\n\n");
    splitter.feed(longest + "\r\n");
    // Far beyond the bound, fed in pieces: refused whole, the next line is taken again.
    for (int i = 0; i < 100; ++i)
        splitter.feed(std::string(4096, 'y'));
    splitter.feed("\nlbl1=7050");
    splitter.finish();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "lbl6=14025");
    EXPECT_EQ(lines[1], "lbl5=7");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3].size(), LineSplitter::maxLine);
    EXPECT_EQ(lines[4], "lbl1=7050");
    EXPECT_EQ(overlong, 1);

    splitter.feed(longest + "z");  // overlong and unended at the end of input
    splitter.finish();
    EXPECT_EQ(overlong, 2);
    EXPECT_EQ(lines.size(), 5u);
}

TEST(LinkPeer, ServedItemsTakePokesAndEachCallIsReportedOnOneLine) {
    link::MemoryBus bus;
    link::MemoryTransport serverSide(bus), clientSide(bus);
    const link::Address address{"CI-V Commander", "DDEServer"};
    PeerServer server(serverSide, address);
    std::vector<std::string> reports;
    server.report = [&](const std::string& line) { reports.push_back(line); };
    EXPECT_FALSE(server.setFromText("no assignment"));
    EXPECT_FALSE(server.setFromText("=14025"));
    ASSERT_TRUE(server.setFromText("XmitFreq=14025"));
    ASSERT_TRUE(server.setFromText("a\rb=1"));
    ASSERT_FALSE(server.start());

    std::string value;
    ASSERT_FALSE(clientSide.request(address, "XmitFreq", value));
    EXPECT_EQ(value, "14025");
    ASSERT_FALSE(clientSide.execute(address, "11\nx"));
    ASSERT_FALSE(clientSide.poke(address, "XmitFreq", "7\\050"));
    ASSERT_FALSE(clientSide.poke(address, "a\rb", "2"));
    EXPECT_EQ(clientSide.poke(address, "missing", "1")->kind, link::ErrorKind::NoSuchItem);
    EXPECT_EQ(reports, (std::vector<std::string>{"execute 11\\nx", "poke XmitFreq=7\\\\050",
                                                 "poke a\\rb=2"}));
}

}  // namespace
}  // namespace korvel::linkpeer
