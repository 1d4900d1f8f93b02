// The code-file reader: the comma-delimited item rule, the cutting at ";" and the load errors.
#include <gtest/gtest.h>

#include <filesystem>

#include "faults/fault_code_file.h"
#include "temp_folder.h"

namespace korvel::controller {
namespace {

// One row gives a name, the file text and the items expected from it.
struct ItemCase {
    const char* name;
    std::string content;
    std::vector<std::string> items;
};

// Items end at commas and at line ends. Blanks around unquoted items are trimmed and semicolons
// stay inside items. Quotes protect commas and are removed, and text after a closing quote is
// dropped. A trailing comma or an empty line gives an empty item, and empty text gives no items.
TEST(KorvelFaultsCodeFile, ItemsFollowTheCommaDelimitedRule) {
    const ItemCase cases[] = {
        {"five fields, one item", "a;1;Soft;cause;e\r\n", {"a;1;Soft;cause;e"}},
        {"blanks around unquoted items go", "  x;y  ,\t z \n", {"x;y", "z"}},
        {"a comma splits the cause", ";5;Soft;drive, SWR;\n", {";5;Soft;drive", "SWR;"}},
        {"quotes keep commas and lose themselves", "\";6;Hard;a, b;\"\n", {";6;Hard;a, b;"}},
        {"text after a closing quote is dropped", "\"q\" junk,r\n", {"q", "r"}},
        {"trailing comma gives an empty item", "a,\nb", {"a", "", "b"}},
        {"CR, LF and CR LF all end lines", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"an empty line is an empty item", "a\n\nb\n", {"a", "", "b"}},
        {"nothing", "", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(commaDelimitedItems(c.content), c.items) << c.name;
}

TEST(KorvelFaultsCodeFile, CellsAreTheTextsBetweenSemicolons) {
    // The work text joins the items with CR LF, so the comma in "C1, more" turns into a line break
    // and the blank after it is trimmed.
    const std::string work = faultCodeWorkText("head;h1;h2;h3;\n;0;T0;C0;x\n;1;T1;C1, more;\n");
    EXPECT_EQ(work, "head;h1;h2;h3;\r\n;0;T0;C0;x\r\n;1;T1;C1\r\nmore;\r\n");
    // Cells are the texts between consecutive semicolons, line breaks included. "head" before the
    // first semicolon and the CR LF after the last are not cells, so a single semicolon yields
    // none.
    const std::vector<std::string> expected = {"h1", "h2",    "h3", "\r\n", "0",         "T0",
                                               "C0", "x\r\n", "1",  "T1",   "C1\r\nmore"};
    EXPECT_EQ(semicolonCells(work), expected);
    EXPECT_TRUE(semicolonCells("no cells here;").empty());
}

TEST(KorvelFaultsCodeFile, LoadErrorsAreToldApart) {
    testing::TempFolder folder;
    const std::string good = folder.write("good.csv", "a;b;c;d;e\n");
    const std::string unterminated = folder.write("quote.csv", "a;b;c;d;e\n\"never closed\n");
    // The explicit length of 6 keeps the NUL byte, where a plain C string would end.
    const std::string withNul = folder.write("nul.csv", std::string("a;b\0;c", 6));
    const std::string large = folder.write("large.csv", std::string(faultCodeFileLimit + 1, 'x'));
    // A directory named like a code file is used to provoke the access error.
    std::filesystem::create_directory(folder.path() + "/dir.csv");

    // A missing file and a missing folder give different errors, and a directory gives
    // AccessError. An unclosed quote, a NUL byte or a size above faultCodeFileLimit each gives
    // Malformed.
    EXPECT_EQ(readFaultCodeFile(good).error, FaultCodeError::None);
    EXPECT_EQ(readFaultCodeFile(good).content, "a;b;c;d;e\n");
    EXPECT_EQ(readFaultCodeFile(folder.path() + "/missing.csv").error,
              FaultCodeError::FileNotFound);
    EXPECT_EQ(readFaultCodeFile(folder.path() + "/nowhere/AlphaFaultCodes.csv").error,
              FaultCodeError::PathNotFound);
    EXPECT_EQ(readFaultCodeFile(folder.path() + "/dir.csv").error, FaultCodeError::AccessError);
    EXPECT_EQ(readFaultCodeFile(unterminated).error, FaultCodeError::Malformed);
    EXPECT_EQ(readFaultCodeFile(withNul).error, FaultCodeError::Malformed);
    EXPECT_EQ(readFaultCodeFile(large).error, FaultCodeError::Malformed);

    // The messages are German, and the PathNotFound text must end in a blank.
    EXPECT_EQ(faultCodeErrorMessage(FaultCodeError::FileNotFound), "Datei nicht gefunden");
    EXPECT_EQ(faultCodeErrorMessage(FaultCodeError::PathNotFound), "Pfadeingabe falsch ");
    EXPECT_EQ(faultCodeErrorMessage(FaultCodeError::AccessError), "Pfadeingabe falsch ausgefüllt");
}

}  // namespace
}  // namespace korvel::controller
