/*
 * Checks the link's naming rules: how text is escaped into bus name elements, how a bus name and
 * an object path are built from it, and how a topic splits into application and topic at its first
 * bar.
 */
#include "link/link_names.h"

#include <gtest/gtest.h>

namespace korvel::link {
namespace {

TEST(LinkNames, EscapesIntoNameElements) {
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"Dovrel", "Dovrel"},
        {"CI-V Commander", "CI_2DV_20Commander"},
        {"HRD_RADIO_000", "HRD_5FRADIO_5F000"},
        {"", "_"},
        {"7up", "_37up"},
        {"a1", "a1"},
        {"\xC3\xA4", "_C3_A4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(escapeName(c.text), c.escaped) << c.text;
    EXPECT_EQ(busName("Dovrel1"), "korvel.link.Dovrel1");
    EXPECT_EQ(objectPath("Talk"), "/Talk");
}

TEST(LinkNames, SplitsTheLinkTopicAtTheFirstBar) {
    EXPECT_EQ(parseTopic("Dovrel|Talk"), (Address{"Dovrel", "Talk"}));
    EXPECT_EQ(parseTopic("A|b|c"), (Address{"A", "b|c"}));
    EXPECT_EQ(parseTopic("A|"), (Address{"A", ""}));
    EXPECT_FALSE(parseTopic("Dovrel"));
    // An empty application before the bar is refused, while an empty topic after it is accepted.
    EXPECT_FALSE(parseTopic("|Talk"));
}

}  // namespace
}  // namespace korvel::link
