/*
 * Checks the control objects without any view. The tests cover change events on real changes only,
 * TextBox caret and selection rules, and typed keys passing through onKeyPress. They also cover
 * option groups, list clicks, grid bounds, status bar panels, disabled menu entries, and window
 * resize and close events.
 */
#include <gtest/gtest.h>

#include <vector>

#include "controls/buttons.h"
#include "controls/grid.h"
#include "controls/list_controls.h"
#include "controls/status_bar.h"
#include "controls/text_controls.h"
#include "controls/window.h"

namespace korvel::ui {
namespace {

TEST(ControlChanges, ChangeEventsFireOnlyWhenTheTextReallyChanges) {
    Label label("lbl6");
    TextBox box("Text1");
    int labelChanges = 0, boxChanges = 0, viewCalls = 0;
    label.onChange = [&] { ++labelChanges; };
    box.onChange = [&] { ++boxChanges; };
    label.setViewHook([&] { ++viewCalls; });

    // Repeating a caption raises neither onChange nor the view hook, so both count 2. Setting ""
    // on an empty box is no change either.
    label.setCaption("14195");
    label.setCaption("14195");
    label.setCaption("07050");
    box.setText("");
    box.setText("IF;");
    box.setText("IF;");
    box.setSelText("");  // nothing selected, nothing inserted: no change
    EXPECT_EQ(labelChanges, 2);
    EXPECT_EQ(boxChanges, 1);
    EXPECT_EQ(viewCalls, 2);
}

TEST(ControlChanges, SelectAllAndReplaceAndInsertAtTheCaret) {
    TextBox box("Term");
    box.setText("ABCD");
    box.setSelStart(2);
    box.setSelText("xy");
    EXPECT_EQ(box.text(), "ABxyCD");
    // Inserting at the caret leaves it after the inserted text, so 2 plus 2 gives 4.
    EXPECT_EQ(box.selStart(), 4);
    box.selectAll();
    EXPECT_EQ(box.selText(), "ABxyCD");
    box.setSelText("new");
    EXPECT_EQ(box.text(), "new");
    EXPECT_EQ(box.selStart(), 3);
    box.setSelStart(99);  // clamped to the end
    EXPECT_EQ(box.selStart(), 3);
    box.setSelStart(2);
    // The selection length is clamped too, so from 2 only the "w" of "new" is left.
    box.setSelLength(99);
    EXPECT_EQ(box.selText(), "w");
}

TEST(ControlChanges, TheCaretIsInPlaceWhenTheChangeEventRuns) {
    TextBox box("Text2");
    std::vector<long> caretSeen;
    box.onChange = [&] {
        caretSeen.push_back(box.selStart());
        if (box.text() == "AB")
            box.setText("");  // the handler empties the line: caret at the start
    };
    box.typeKey('A');
    box.typeKey('B');
    // onChange sees the caret after each typed key, at 1 and then 2. The handler's setText("")
    // raises onChange again inside it, with the caret at 0.
    EXPECT_EQ(caretSeen, (std::vector<long>{1, 2, 0}));
    EXPECT_EQ(box.text(), "");
    EXPECT_EQ(box.selStart(), 0);

    box.setText("A");  // the handler sets a longer text: its caret rule holds
    box.moveCaretToEnd();
    box.onChange = [&] {
        if (box.text() == "AB")
            box.setText("replaced");
    };
    box.typeKey('B');
    EXPECT_EQ(box.text(), "replaced");
    // setText puts the caret at 0, even for the longer text set inside the handler.
    EXPECT_EQ(box.selStart(), 0);
}

TEST(ControlChanges, BackspaceTakesALineBreakWhole) {
    TextBox box("Term1");
    box.setMultiLine(true);
    box.setText("AB\r\nC");
    box.moveCaretToEnd();
    // The first backspace removes "C" and the second the whole "\r\n" pair.
    box.typeKey(8);
    box.typeKey(8);
    EXPECT_EQ(box.text(), "AB");
    EXPECT_EQ(box.selStart(), 2);
}

TEST(ControlChanges, TypedKeysPassThroughTheKeyPressHandler) {
    TextBox box("Term1");
    box.setMultiLine(true);
    std::string seen;
    // The key comes by reference. Setting it to 0 drops it, and any other value is typed instead,
    // while seen logs each key as it arrived.
    box.onKeyPress = [&](int& key) {
        seen += static_cast<char>(key);
        if (key == 'x')
            key = 0;  // swallowed
        if (key == 'a')
            key = 'A';
    };
    for (int key : {int{'a'}, int{'x'}, int{'b'}, 13, int{'c'}, 8})
        box.typeKey(key);
    EXPECT_EQ(seen, "axb\rc\b");
    // 'A' replaces 'a' and 'x' is dropped. 13 becomes "\r\n" in a multi-line box, and 8 removes
    // the 'c'.
    EXPECT_EQ(box.text(), "Ab\r\n");

    TextBox single("Text2");
    single.typeKey('S');
    single.typeKey(13);  // a single-line box takes no line break
    single.typeKey(8);
    single.typeKey(8);  // nothing left to delete
    EXPECT_EQ(single.text(), "");
}

TEST(Controls, OptionGroupKeepsOneSelectedAndListsRaiseClickOnIndexChange) {
    OptionGroup group;
    OptionButton a("a", &group), b("b", &group);
    int clicks = 0;
    b.onClick = [&] { ++clicks; };
    a.setValue(true);
    // A second click on an option that is already selected raises no click.
    b.click();
    b.click();
    EXPECT_FALSE(a.value());
    EXPECT_TRUE(b.value());
    EXPECT_EQ(clicks, 1);

    ListControl list("List1", ListControl::Kind::DropDownList);
    int listClicks = 0;
    list.onClick = [&] { ++listClicks; };
    list.addItem("COM1");
    list.addItem("COM3");
    list.setItemData(1, 3);
    list.setText("COM3");
    list.setListIndex(1);
    list.setListIndex(7);  // out of range selects nothing
    EXPECT_EQ(listClicks, 2);
    EXPECT_EQ(list.listIndex(), -1);
    EXPECT_EQ(list.itemData(1), 3);
    // Giving an index inserts the item there, which moves COM3 from 1 to 2.
    list.addItem("COM0", 0);
    EXPECT_EQ(list.list(2), "COM3");
}

TEST(Controls, GridStatusBarAndMenuKeepTheirValues) {
    Grid grid("flex1", 10, 2);
    grid.setTextMatrix(9, 1, " Standby");
    grid.setRows(12);
    grid.setTextMatrix(11, 1, " 2000");
    // Row 12 lies beyond rows 0 to 11, so the write is ignored and the cell reads back empty.
    grid.setTextMatrix(12, 1, "outside");
    EXPECT_EQ(grid.textMatrix(9, 1), " Standby");
    EXPECT_EQ(grid.textMatrix(11, 1), " 2000");
    EXPECT_EQ(grid.textMatrix(12, 1), "");
    // Shrinking to 5 rows drops the content of row 9.
    grid.setRows(5);
    EXPECT_EQ(grid.textMatrix(9, 1), "");

    StatusBar bar("sbrStatus");
    bar.addPanel("Settings");
    bar.addPanel("timekey");
    bar.setPanelText("timekey", "2 :55");
    bar.setPanelText("nothing", "ignored");
    EXPECT_EQ(bar.panelText("timekey"), "2 :55");
    // Panels can also be reached by number, counted from 1, so timekey is panel 2.
    EXPECT_EQ(bar.panelText(2), "2 :55");

    MenuEntry entry("mnuOpen");
    int clicks = 0;
    entry.onClick = [&] { ++clicks; };
    entry.click();
    entry.setEnabled(false);
    entry.click();
    EXPECT_EQ(clicks, 1);
}

TEST(Controls, WindowRaisesResizeOnRealSizeChangesAndAsksBeforeClosing) {
    Window window("frmAlpha");
    int resizes = 0, closes = 0;
    bool allow = false;
    window.onResize = [&] { ++resizes; };
    window.onQueryClose = [&] { return allow; };
    window.onClose = [&] { ++closes; };
    // The repeated size raises no resize but minimising does, so resizes is 2. onQueryClose
    // refuses the first close request, so onClose runs once.
    window.setSize(8900, 4725);
    window.setSize(8900, 4725);
    window.setWindowState(WindowState::Minimized);
    window.requestClose();
    allow = true;
    window.requestClose();
    EXPECT_EQ(resizes, 2);
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace korvel::ui
