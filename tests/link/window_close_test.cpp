// Closing an outside program's window by its exact title on a real (virtual) X server.
#include <gtest/gtest.h>

#include "event_loop.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QWidget>

#include "desktop/x11_window_closer.h"

namespace korvel::desktop {
namespace {

// Counts close requests and accepts each, so the window hides once one arrives.
class CompanionWindow : public QWidget {
  public:
    int closeEvents = 0;

  protected:
    void closeEvent(QCloseEvent* event) override {
        ++closeEvents;
        event->accept();
    }
};

TEST(DesktopX11, OnlyTheWindowWithExactlyThatTitleIsAskedToClose) {
    CompanionWindow norbant, similar;
    norbant.setWindowTitle("Norbant");
    similar.setWindowTitle("Norbant Control");
    norbant.show();
    similar.show();
    // Waits until both windows are shown and then syncs with the X server, so their titles are set
    // there before the search.
    testing::processEventsUntil([&] { return norbant.isVisible() && similar.isVisible(); });
    QApplication::sync();

    // The count is of windows asked to close; "Norbant Control" contains the title but is not
    // equal to it, so it is left alone.
    EXPECT_EQ(closeX11WindowsTitled("Norbant"), 1);
    EXPECT_EQ(closeX11WindowsTitled("Nobody"), 0);
    testing::processEventsUntil([&] { return norbant.closeEvents > 0; });
    EXPECT_EQ(norbant.closeEvents, 1);
    EXPECT_FALSE(norbant.isVisible());
    EXPECT_EQ(similar.closeEvents, 0);
}

}  // namespace
}  // namespace korvel::desktop

int main(int argc, char** argv) {
    // Widgets need a QApplication rather than a QCoreApplication.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
