// Band and segment buttons, boundary labels, tune and load, and the Auto/Man indicator.
#include "amplifier/segment_labels.h"
#include "station_fixture.h"

namespace korvel::controller {
namespace {

// With the port closed, a band click only changes the window: button 7 lights alone, the boundary
// labels switch to the 24.50 to 25.00 row, and the Command6/Command7 pair returns to the state
// Form_Load leaves.
TEST_F(Station, BandClickWithPortClosedHighlightsAndSendsNothing) {
    form.Form_Load();
    EXPECT_EQ(form.Label21[0].caption(), "28.00 -");  // the start texts: the 28 MHz row
    EXPECT_EQ(form.Label21[5].caption(), "29.70");
    // Command6 is shown and Command7 hidden first, so that the click's swap back can be seen.
    form.Command4[0].setVisible(true);
    form.Command6.setVisible(true);
    form.Command7.setVisible(false);
    form.Command10[7].click();
    EXPECT_EQ(litBands(), std::vector<int>{7});
    EXPECT_EQ(form.Label21[0].caption(), "24.50 -");
    EXPECT_EQ(form.Label21[5].caption(), "25.00");
    EXPECT_EQ(form.Frame11.height(), 1075);
    EXPECT_TRUE(form.Command7.visible());
    EXPECT_FALSE(form.Command6.visible());
    EXPECT_TRUE(port.writes().empty());
}

// The band and segment buttons send their index plus one, so Command10[0] sends "Band 1" and
// Command11[4] sends "SEG 5".
TEST_F(Station, ButtonsSendTheirCommandsWhenThePortIsOpen) {
    loadAndOpen();
    form.Command5.click();
    form.Command10[0].click();
    form.Command11[4].click();
    EXPECT_EQ(port.written(), "Band 1\r\nSEG 5\r\n");
    EXPECT_TRUE(litSegments().empty());  // the reply decides the segment highlight
    const char* const expected[] = {"TUNE UP\r\n", "TUNE DOWN\r\n", "LOAD UP\r\n", "LOAD DOWN\r\n"};
    // Each tune or load click switches to Command6 being shown, so Command6 is clicked before each
    // round to start from the other state.
    for (int i = 0; i < 4; ++i) {
        form.Command6.click();  // back to Auto
        port.clearWrites();
        form.Command4[std::size_t(i)].click();
        EXPECT_EQ(port.written(), expected[i]);
        EXPECT_TRUE(form.Command6.visible());
        EXPECT_FALSE(form.Command7.visible());
    }
    // Once the port is closed, segment and tune clicks write nothing and leave the indicator as it
    // was.
    form.mnu_Close_Port.click();
    port.clearWrites();
    form.Command11[0].click();
    form.Command4[0].click();
    EXPECT_TRUE(port.writes().empty());
    EXPECT_TRUE(form.Command6.visible());  // a closed port changes nothing
}

TEST_F(Station, AutoAndManSwapOnClick) {
    form.Form_Load();
    EXPECT_TRUE(form.Command7.visible());
    EXPECT_FALSE(form.Command6.visible());
    form.Command7.click();
    EXPECT_FALSE(form.Command7.visible());
    EXPECT_TRUE(form.Command6.visible());
    form.Command6.click();
    EXPECT_TRUE(form.Command7.visible());
    EXPECT_FALSE(form.Command6.visible());
}

// The reply's numbers are one-based: "BAND = 5" lights button 4 and "SEGMENT = 3" lights button 2,
// and the labels follow button 4's row.
TEST_F(Station, ReplyHighlightsBandAndSegmentAndSetsLabels) {
    loadAndOpen();
    receive("USER SETTINGS\r\nFREQUENCY = 14195 kHz\r\nBAND = 5\r\nSEGMENT = 3\r\n\r\n");
    EXPECT_EQ(litBands(), std::vector<int>{4});
    EXPECT_EQ(litSegments(), std::vector<int>{2});
    EXPECT_EQ(form.Label21[0].caption(), "14.00 -");
    EXPECT_EQ(form.Label21[5].caption(), "14.50");
    // "BAND = 0" maps to index -1, which has no button and no label row, so nothing is lit and the
    // old labels stay.
    receive("BAND = 0\r\n");  // outside the buttons: none lit, labels kept
    EXPECT_TRUE(litBands().empty());
    EXPECT_EQ(form.Label21[0].caption(), "14.00 -");
    receive("SEGMENT = 9\r\n");
    EXPECT_TRUE(litSegments().empty());
}

// One format on every band: the edges in MHz with two decimals, rising, a dash after each
// but the last.
TEST(KorvelSegmentLabels, RowsByBand) {
    const struct {
        int band;
        const char* first;
        const char* second;
        const char* last;
    } rows[] = {
        {0, "1.80 -", "1.84 -", "2.00"},    {1, "3.50 -", "3.60 -", "4.00"},
        {2, "7.00 -", "7.10 -", "7.50"},    {3, "10.00 -", "10.10 -", "10.50"},
        {6, "21.00 -", "21.10 -", "21.50"}, {7, "24.50 -", "24.60 -", "25.00"},
        {8, "28.00 -", "28.40 -", "29.70"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.band);
        // Each row holds six texts; index 5 is the upper edge, with no dash.
        const auto labels = segmentBoundaryLabels(row.band);
        ASSERT_TRUE(labels);
        EXPECT_EQ(labels->at(0), row.first);
        EXPECT_EQ(labels->at(1), row.second);
        EXPECT_EQ(labels->at(5), row.last);
    }
    // Only indices 0 to 8 have rows; -1 and 9 give an empty result.
    EXPECT_FALSE(segmentBoundaryLabels(-1));
    EXPECT_FALSE(segmentBoundaryLabels(9));
}

}  // namespace
}  // namespace korvel::controller
