// Message boxes offscreen: they never block, and a repeated message does not pile up.
#include "messages/qt_messages.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include "event_loop.h"

namespace korvel {
namespace {

TEST(QtMessageBoxes, ARepeatedMessageShowsOneBoxAndClosedBoxesAreForgotten) {
    // show returns without waiting for the box to close. The same text while its box is open adds
    // nothing, and different text opens another box.
    QtMessages messages;
    messages.show("Port 1 (/dev/ttyS0): no such device", "Korvel", style::exclamation);
    messages.show("Port 1 (/dev/ttyS0): no such device", "Korvel", style::exclamation);
    EXPECT_EQ(messages.openCount(), 1u);  // show() returned at once, twice: nothing blocks
    messages.show("Port 2 (/dev/ttyS1): no such device", "Korvel", style::exclamation);
    EXPECT_EQ(messages.openCount(), 2u);

    // Clicks Ok on the Port 1 box. The close runs through the event loop, so the test waits for
    // the count to drop.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->text().contains("Port 1"))
            box->button(QMessageBox::Ok)->click();
    testing::processEventsUntil([&] { return messages.openCount() == 1; });
    EXPECT_EQ(messages.openCount(), 1u);
    // Once its box is closed, the same text counts as new and opens a box again.
    messages.show("Port 1 (/dev/ttyS0): no such device", "Korvel", style::exclamation);
    EXPECT_EQ(messages.openCount(), 2u);  // closed, so shown again
}

TEST(QtMessageBoxes, AMessageQuotingOutsideTextShowsItAsPlainText) {
    QtMessages messages;
    // The text carries tags and an image element taken from outside the program.
    messages.show("Reply <b>ERR</b><img src=x>", "Dovrel", style::exclamation);
    QMessageBox* shown = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->text().contains("ERR"))
            shown = box;
    ASSERT_NE(shown, nullptr);
    // Plain text format shows the tags as characters instead of rendering them.
    EXPECT_EQ(shown->textFormat(), Qt::PlainText);
    EXPECT_EQ(shown->text(), "Reply <b>ERR</b><img src=x>");
    // The box is closed so that it is not left open for the other test.
    shown->close();
}

}  // namespace
}  // namespace korvel
