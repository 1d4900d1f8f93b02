// The fault viewer: the code table built from the file, the recognition and decoding of log
// lines, the load-error messages and the window's geometry.
#include <gtest/gtest.h>

#include "faults/frm_fault_code.h"
#include "temp_folder.h"
#include "text/basic_text.h"

namespace korvel::controller {
namespace {

using text::decimal;

// A code file in the five-field layout: a first line, then fault numbers 0 to 41 whose type
// and cause name their number.
std::string numberedCodeFile() {
    // The first line becomes the table's header. The test at FiveFieldLinesFillTheTableRowByRow
    // expects three columns headed from "Nr" on, so only the middle three fields of each line
    // reach the table.
    std::string file = "head;Nr;Type;Cause;end\r\n";
    // Numbers 0 to 41 make 42 data rows under the header, which is why the test expects 43 rows.
    // Fault n sits in table row n + 1.
    for (int n = 0; n <= 41; ++n)
        file += "a" + decimal(n) + ";" + decimal(n) + ";T" + decimal(n) + ";C" + decimal(n) + ";e" +
                decimal(n) + "\r\n";
    return file;
}

// Each test gets a fresh folder, store, recorder and viewer. The viewer only looks for its code
// file when load() is called.
class KorvelFaultsViewer : public ::testing::Test {
  protected:
    // Writing the file before load() matters, because the table is filled only during load().
    void loadWith(const std::string& content) {
        folder.write("AlphaFaultCodes.csv", content);
        viewer.load();
    }
    // Rows 1 to 8 hold the eight log entries, and row 0 holds the header, as the check for "Cause"
    // at row 0 shows.
    std::vector<std::string> column(long col) const {
        std::vector<std::string> cells;
        for (long row = 1; row <= 8; ++row)
            cells.push_back(viewer.FlexGrid2.textMatrix(row, col));
        return cells;
    }
    // setInput alone changes nothing in the grid. Only decode() reads the line and fills
    // FlexGrid2.
    void show(const std::string& line) {
        viewer.setInput(line);
        viewer.decode();
    }

    testing::TempFolder folder;
    MemorySettingsStore store;
    RecordingMessages messages;
    // Members are built in declaration order, so folder, store and messages already exist when the
    // viewer takes them and the folder's path.
    frmFaultCode viewer{store, messages, folder.path()};
};

// With an empty settings store the table fills from the file while the window stays hidden, and
// lbl4 shows the full path of the file that was read.
TEST_F(KorvelFaultsViewer, FiveFieldLinesFillTheTableRowByRow) {
    loadWith(numberedCodeFile());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(viewer.FlexGrid1.rows(), 43);
    EXPECT_EQ(viewer.FlexGrid1.cols(), 3);
    EXPECT_EQ(viewer.FlexGrid1.textMatrix(0, 0), "Nr");
    EXPECT_EQ(viewer.FlexGrid1.textMatrix(1, 1), "T0");
    EXPECT_EQ(viewer.FlexGrid1.textMatrix(42, 0), "41");
    EXPECT_EQ(viewer.FlexGrid1.textMatrix(42, 2), "C41");
    EXPECT_EQ(viewer.lbl4.caption(), folder.path() + "/AlphaFaultCodes.csv");
    EXPECT_FALSE(viewer.Me.visible());
}

TEST_F(KorvelFaultsViewer, SoftLogDecodesIntoEightRows) {
    loadWith(numberedCodeFile());
    // The amplifier's blanks after "=" may be one or two; both decode alike.
    for (const std::string separator : {"  ", " "}) {
        // Column 0 numbers the entries 1 to 8. Column 1 shows the logged number, and columns 2 and
        // 3 take type and cause from table row number + 1.
        show("SFAULT LOG =" + separator + "3  17  5  0  0  0  12  8");
        EXPECT_EQ(viewer.Label1.caption(), "Last 8 Soft Faults (8 = Last)");
        EXPECT_EQ(column(0), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
        EXPECT_EQ(column(1), (std::vector<std::string>{"3", "17", "5", "0", "0", "0", "12", "8"}));
        // Code table rows 4, 18, 6, 1, 1, 1, 13, 9.
        EXPECT_EQ(column(2),
                  (std::vector<std::string>{"T3", "T17", "T5", "T0", "T0", "T0", "T12", "T8"}));
        EXPECT_EQ(column(3),
                  (std::vector<std::string>{"C3", "C17", "C5", "C0", "C0", "C0", "C12", "C8"}));
        EXPECT_EQ(viewer.FlexGrid2.textMatrix(0, 3), "Cause");
        // After decoding, the grid is scrolled so that entry 8 is the top row, and that row is
        // 1400 high.
        EXPECT_EQ(viewer.FlexGrid2.topRow(), 8);
        EXPECT_EQ(viewer.FlexGrid2.rowHeight(8), 1400);
        // A recognised line empties both input boxes.
        EXPECT_EQ(viewer.Text2.text(), "");
        EXPECT_EQ(viewer.TextBox1.text(), "");
    }
}

TEST_F(KorvelFaultsViewer, HardLogsAndUnrecognisedLines) {
    loadWith(numberedCodeFile());
    show("HFAULT LOG =  1  2  3  4  5  6  7  21");
    EXPECT_EQ(viewer.Label1.caption(), "Last 8 Hard Faults (8 = Last)");
    EXPECT_EQ(viewer.FlexGrid2.textMatrix(8, 3), "C21");

    // The recognition is case-sensitive: the line stays, the grid keeps the last log.
    show("sfault log =  9  9  9  9  9  9  9  9");
    // An unrecognised line stays in Text2 and leaves FlexGrid2 as it was.
    EXPECT_EQ(viewer.Text2.text(), "sfault log =  9  9  9  9  9  9  9  9");
    EXPECT_EQ(viewer.FlexGrid2.textMatrix(8, 1), "21");
}

TEST_F(KorvelFaultsViewer, MissingAndUnknownNumbersGiveEmptyCells) {
    loadWith(numberedCodeFile());
    // "x" leaves an empty number cell. -1 and 42 are shown but have no table row, so their type
    // and cause stay empty. Positions 6 to 8 get no number at all.
    show("SFAULT LOG =  4  x  -1  42  41");
    EXPECT_EQ(column(1), (std::vector<std::string>{"4", "", "-1", "42", "41", "", "", ""}));
    EXPECT_EQ(column(2), (std::vector<std::string>{"T4", "", "", "", "T41", "", "", ""}));
    EXPECT_EQ(column(3), (std::vector<std::string>{"C4", "", "", "", "C41", "", "", ""}));
    EXPECT_EQ(column(0), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));

    show("SFAULT LOG =");
    EXPECT_EQ(column(1), std::vector<std::string>(8, ""));
    // The test expects 99999 to give an empty number cell, while the 1 after it still lands in the
    // second position.
    show("HFAULT LOG =  99999  1");
    EXPECT_EQ(column(1), (std::vector<std::string>{"", "1", "", "", "", "", "", ""}));
}

TEST_F(KorvelFaultsViewer, CommasQuotesAndShortFilesShapeTheCells) {
    // These lines end in a bare "\n". An unquoted comma in a cause becomes "\r\n", while a line
    // wrapped in quotes keeps its comma. Fault 2 has no line, so its cells are empty.
    loadWith(
        "head;Nr;Type;Cause;\n"
        ";0;Soft;drive, input SWR;\n"
        "\";1;Hard;one, two;\"\n");
    show("SFAULT LOG =  0  1  2");
    EXPECT_EQ(column(3)[0], "drive\r\ninput SWR");
    EXPECT_EQ(column(3)[1], "one, two");
    EXPECT_EQ(column(2)[2], "");
    EXPECT_EQ(viewer.FlexGrid1.textMatrix(30, 1), "");
}

TEST_F(KorvelFaultsViewer, LoadErrorsAreReportedAndLeaveTheTableEmpty) {
    // Each case uses its own folder and recorder so that the message counts stay apart. The store
    // is shared, since only the table is under test here.
    struct Case {
        const char* name;
        std::string content;  // empty: no file at all
        std::string message;
        const char* number;
    };
    const Case cases[] = {
        {"missing file", "", "Datei nicht gefunden", "53"},
        {"unterminated quote", "a;b;c;d;e\n\"open;1;x;y;\n", "Datei fehlerhaft", "62"},
    };
    for (const auto& c : cases) {
        testing::TempFolder own;
        if (!c.content.empty())
            own.write("AlphaFaultCodes.csv", c.content);
        RecordingMessages shown;
        frmFaultCode broken(store, shown, own.path());
        broken.load();
        ASSERT_EQ(shown.shown.size(), 1u) << c.name;
        EXPECT_EQ(shown.shown[0].text, c.message) << c.name;
        EXPECT_EQ(shown.shown[0].style, style::critical) << c.name;
        // lblH3 holds the error number that matches the message, next to the "Error Nr." label.
        EXPECT_EQ(broken.lblH3.caption(), c.number) << c.name;
        EXPECT_EQ(broken.lblH2.caption(), "Error Nr.") << c.name;
        EXPECT_EQ(broken.FlexGrid1.textMatrix(1, 1), "") << c.name;
        // Decoding still works with an empty table: the number is shown, but its type cell stays
        // empty.
        broken.setInput("SFAULT LOG =  3  17");
        broken.decode();
        EXPECT_EQ(broken.FlexGrid2.textMatrix(2, 1), "17") << c.name;
        EXPECT_EQ(broken.FlexGrid2.textMatrix(2, 2), "") << c.name;
    }
    // A folder that does not exist gives its own message. This is the fixture recorder's first
    // message, so its count is exactly 1.
    frmFaultCode noFolder(store, messages, folder.path() + "/nowhere");
    noFolder.load();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Pfadeingabe falsch ");
}

TEST_F(KorvelFaultsViewer, GeometryIsRestoredSnappedAndSaved) {
    // With no stored geometry, the defaults are left 2000, width 5490 and height 5925.
    loadWith(numberedCodeFile());
    EXPECT_EQ(viewer.Me.left(), 2000);
    EXPECT_EQ(viewer.Me.width(), 5490);
    EXPECT_EQ(viewer.Me.height(), 5925);

    // The user's width is snapped back to 5490 while the height is kept. FlexGrid2 then takes the
    // window height minus 1400.
    viewer.Me.movedByUser(300, 400, 7000, 8000);
    EXPECT_EQ(viewer.Me.width(), 5490);
    EXPECT_EQ(viewer.FlexGrid2.height(), 8000 - 1400);

    viewer.Me.show();
    // The close menu hides the window and writes left, width and height to the store.
    viewer.mnu_close.click();
    EXPECT_FALSE(viewer.Me.visible());
    EXPECT_EQ(store.get("Korvel", "Settings", "frmFaultLeft"), "300");
    EXPECT_EQ(store.get("Korvel", "Settings", "frmFaultWidth"), "5490");
    EXPECT_EQ(store.get("Korvel", "Settings", "frmFaultHeight"), "8000");

    // The table stays loaded for the next log line.
    show("SFAULT LOG =  1");
    EXPECT_EQ(viewer.FlexGrid2.textMatrix(1, 2), "T1");

    // A second viewer on the same store restores the saved top of 400.
    frmFaultCode again(store, messages, folder.path());
    again.load();
    EXPECT_EQ(again.Me.top(), 400);
    // While minimized, moves are not saved, so the left of 300 survives unload.
    again.Me.setWindowState(ui::WindowState::Minimized);
    again.Me.movedByUser(1, 1, 100, 100);
    again.unload();
    EXPECT_EQ(store.get("Korvel", "Settings", "frmFaultLeft"), "300");

    // A coordinate far beyond any screen is not a position: the default is used.
    store.save("Korvel", "Settings", "frmFaultLeft", "1e38");
    frmFaultCode far(store, messages, folder.path());
    far.load();
    EXPECT_EQ(far.Me.left(), 2000);
}

TEST(KorvelFaultsShippedTable, KnownCodesAndPointersToTheManual) {
    MemorySettingsStore store;
    RecordingMessages messages;
    // This test reads the table shipped with the sources instead of a generated file.
    frmFaultCode viewer(store, messages, KORVEL_SOURCE_DATA_DIR);
    viewer.load();
    ASSERT_TRUE(messages.shown.empty());
    for (int fault = 0; fault <= 41; ++fault) {
        const long row = fault + 1;
        EXPECT_EQ(viewer.FlexGrid1.textMatrix(row, 0), decimal(fault));
        const std::string type = viewer.FlexGrid1.textMatrix(row, 1);
        const std::string cause = viewer.FlexGrid1.textMatrix(row, 2);
        // Only faults 1, 17 and 20 have a type. Every other fault is marked "-" and its cause
        // points to the manual.
        if (fault == 1) {
            EXPECT_EQ(type, "Hard");
        } else if (fault == 17 || fault == 20) {
            EXPECT_EQ(type, "Soft");
        } else {
            EXPECT_EQ(type, "-") << fault;
            EXPECT_TRUE(text::contains(cause, "manual")) << fault;
        }
        EXPECT_FALSE(cause.empty()) << fault;
    }
}

}  // namespace
}  // namespace korvel::controller
