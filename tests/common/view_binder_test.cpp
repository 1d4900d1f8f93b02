// The view binder offscreen: widgets show their controls and report the operator's actions.
#include "view/view_binder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <climits>
#include <cmath>

#include <QMainWindow>
#include <QStatusBar>
#include <limits>
#include <memory>

#include "clock/manual_clock.h"
#include "controls/buttons.h"
#include "controls/status_bar.h"
#include "controls/text_controls.h"
#include "controls/window.h"
#include "view/twips_scale.h"
#include "view/window_widget.h"

namespace korvel::view {
namespace {

// What is shown, not how often: these binders refresh after every event.
const RefreshPacing everyEvent{0};

struct Form {
    ui::Window window{"frmTest"};
    ui::Label label{"lbl1"};
    ui::Button button{"Command1"};
    ui::TextBox line{"Text2"};
    ui::TextBox terminal{"Term1"};
    ui::MenuEntry fileMenu{"mnuFile"};
    ui::MenuEntry openEntry{"mnuOpen"};
    int closeRequests = 0;
    std::string swallowed;

    Form() {
        window.setCaption("Test window");
        window.move(1500, 1500, 6000, 4500);
        label.move(120, 120, 2400, 300);
        button.move(120, 600, 1200, 400);
        button.setCaption("Go");
        button.onClick = [this] { label.setCaption(label.caption() + "7"); };
        line.move(120, 1200, 2400, 300);
        line.onKeyPress = [this](int& key) {
            if (key == 'x')
                swallowed += "x", key = 0;
        };
        terminal.setMultiLine(true);
        terminal.move(120, 1600, 3000, 1500);
        fileMenu.setCaption("&File");
        openEntry.setCaption("open Comm-Port");
        openEntry.onClick = [this] { openEntry.setChecked(!openEntry.checked()); };
        fileMenu.add(openEntry);
        window.onQueryClose = [this] {
            ++closeRequests;
            return false;
        };
    }
};

TEST(ViewBinder, WidgetsFollowTheirControlsAndReportTheOperatorsActions) {
    Form form;
    WindowWidget widget(form.window);
    ViewBinder binder{nullptr, everyEvent};
    auto* label = binder.bind(form.label, widget.client());
    auto* button = binder.bind(form.button, widget.client());
    auto* line = static_cast<QLineEdit*>(binder.bind(form.line, widget.client()));
    auto* terminal = static_cast<QPlainTextEdit*>(binder.bind(form.terminal, widget.client()));
    binder.bindMenus({&form.fileMenu}, widget.menuBar());
    binder.bindWindow(form.window, &widget);

    EXPECT_EQ(widget.windowTitle(), "Test window");
    EXPECT_EQ(label->geometry(), QRect(8, 8, 160, 20));  // twips to pixels
    EXPECT_TRUE(widget.isVisible());

    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(label->text(), "7");

    QTest::keyClicks(line, "axb");
    QApplication::processEvents();
    EXPECT_EQ(form.line.text(), "ab");
    EXPECT_EQ(form.swallowed, "x");
    EXPECT_EQ(line->text(), "ab");
    EXPECT_EQ(form.line.selStart(), 2);

    form.terminal.setText("AB\r\nC");
    form.terminal.moveCaretToEnd();
    QApplication::processEvents();
    EXPECT_EQ(terminal->toPlainText(), "AB\nC");
    QTest::keyClick(terminal, Qt::Key_Return);
    QTest::keyClicks(terminal, "D");
    QApplication::processEvents();
    EXPECT_EQ(form.terminal.text(), "AB\r\nC\r\nD");
    EXPECT_EQ(terminal->toPlainText(), "AB\nC\nD");

    QAction* open = widget.menuBar()->actions().front()->menu()->actions().front();
    EXPECT_FALSE(open->isCheckable());  // never checked yet: a plain command
    open->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(form.openEntry.checked());
    EXPECT_TRUE(open->isChecked());
    form.openEntry.setEnabled(false);
    QApplication::processEvents();
    EXPECT_FALSE(open->isEnabled());

    widget.close();  // refused by the window's logic: it stays
    EXPECT_EQ(form.closeRequests, 1);
    EXPECT_TRUE(widget.isVisible());
    form.window.hide();
    QApplication::processEvents();
    EXPECT_FALSE(widget.isVisible());
}

TEST(ViewBinder, OperatorsEditsKeepTheBytesTheyDidNotTouch) {
    QWidget parent;
    ViewBinder binder{nullptr, everyEvent};
    ui::TextBox trace("Text8");  // serial data: lone LF, lone CR, a Latin-1 byte
    trace.setMultiLine(true);
    trace.setText(
        "A\nB\rC\xB0"
        "D\r\nE");
    int changes = 0;
    trace.onChange = [&] { ++changes; };
    auto* traceWidget = static_cast<QPlainTextEdit*>(binder.bind(trace, &parent));
    QApplication::processEvents();
    EXPECT_EQ(changes, 0);  // showing a text is no edit
    EXPECT_EQ(trace.text(),
              "A\nB\rC\xB0"
              "D\r\nE");
    EXPECT_EQ(traceWidget->toPlainText(), QString::fromUtf8("A\nB\nC\u00B0D\nE"));

    trace.setSelStart(6);  // before "D"
    QApplication::processEvents();
    QTest::keyClick(traceWidget, Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_EQ(trace.text(), "A\nB\rC\xB0\r\nE");
    EXPECT_EQ(trace.selStart(), 6);
    QTest::keyClick(traceWidget, Qt::Key_Delete);  // the CR LF goes as one line break
    QApplication::processEvents();
    EXPECT_EQ(trace.text(),
              "A\nB\rC\xB0"
              "E");

    ui::TextBox line("Text2");
    line.setText("ab\xE9z");  // not UTF-8: shown as Latin-1, edited as Latin-1
    auto* lineWidget = static_cast<QLineEdit*>(binder.bind(line, &parent));
    EXPECT_EQ(lineWidget->text(), QString::fromUtf8("ab\u00E9z"));
    line.setSelStart(3);
    QApplication::processEvents();
    EXPECT_EQ(lineWidget->cursorPosition(), 3);
    QTest::keyClick(lineWidget, Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_EQ(line.text(), "ab\xE9");
    EXPECT_EQ(line.selStart(), 3);
    lineWidget->setCursorPosition(1);
    EXPECT_EQ(line.selStart(), 1);
}

TEST(ViewBinder, ReReadsOnlyTheControlsThatChanged) {
    QWidget parent;
    ViewBinder binder{nullptr, everyEvent};
    std::vector<std::unique_ptr<ui::Label>> labels;
    std::vector<QLabel*> widgets;
    for (int i = 0; i < 20; ++i) {
        labels.push_back(std::make_unique<ui::Label>("lbl" + std::to_string(i)));
        labels.back()->setCaption("unchanged");
        widgets.push_back(binder.bind(*labels.back(), &parent));
    }
    ui::MenuEntry entry("mnuOpen");
    entry.setCaption("open");
    binder.bindMenus({&entry}, new QMenuBar(&parent));
    ui::TextBox box("Text2");
    box.setText("unchanged");
    auto* line = static_cast<QLineEdit*>(binder.bind(box, &parent));
    QApplication::processEvents();
    const auto shown = binder.updates();  // the first showings

    // A tick that sets what is already there changes no control: nothing is re-read.
    for (auto& label : labels) {
        label->setCaption("unchanged");
        label->setBackColor(label->backColor());
    }
    entry.setChecked(false);
    box.setText("unchanged");
    QApplication::processEvents();
    EXPECT_EQ(binder.updates(), shown);

    // Several changes of one control between two looks: one re-read, of that control only.
    labels[7]->setCaption("7");
    labels[7]->setForeColor(ui::colors::red);
    labels[7]->setToolTip("seven");
    QApplication::processEvents();
    EXPECT_EQ(binder.updates(), shown + 1);
    EXPECT_EQ(widgets[7]->text(), "7");
    EXPECT_EQ(widgets[7]->toolTip(), "seven");
    EXPECT_EQ(widgets[8]->text(), "unchanged");

    // A change back and forth still shows: the version moved even though the value is the same.
    labels[3]->setVisible(false);
    labels[3]->setVisible(true);
    QApplication::processEvents();
    EXPECT_EQ(binder.updates(), shown + 2);
    binder.refresh();  // nothing queued: nothing to do
    EXPECT_EQ(binder.updates(), shown + 2);

    // The same text where the caret has moved puts the caret back at the start: shown.
    box.setSelStart(4);
    QApplication::processEvents();
    EXPECT_EQ(line->cursorPosition(), 4);
    box.setText("unchanged");
    QApplication::processEvents();
    EXPECT_EQ(line->cursorPosition(), 0);
    EXPECT_EQ(binder.updates(), shown + 4);
    box.setText("unchanged");
    QApplication::processEvents();
    EXPECT_EQ(binder.updates(), shown + 4);
}

TEST(ViewBinder, ABurstOfChangesIsShownTogetherAtMostOnceASpacing) {
    ManualClock clock;
    QWidget parent;
    ViewBinder binder(nullptr, {50, &clock});
    ui::Label label("lbl1");
    label.setCaption("0");
    QLabel* widget = binder.bind(label, &parent);
    const auto shown = binder.updates();

    // After a quiet spell a change shows as soon as the event that made it is over.
    label.setCaption("1");
    QApplication::processEvents();
    EXPECT_EQ(widget->text(), "1");
    // Two changes 10 ms apart within the spacing: one repaint, 50 ms after the last one.
    clock.advance(10);
    label.setCaption("2");
    QApplication::processEvents();
    clock.advance(10);
    label.setCaption("3");
    QApplication::processEvents();
    clock.advance(29);
    QApplication::processEvents();
    EXPECT_EQ(widget->text(), "1");
    EXPECT_EQ(binder.updates(), shown + 1);
    clock.advance(1);
    EXPECT_EQ(widget->text(), "3");
    EXPECT_EQ(binder.updates(), shown + 2);

    // Each binder keeps its own pacing: one made with none beside it shows every change.
    ui::Label other("lbl2");
    ViewBinder immediate(nullptr, everyEvent);
    QLabel* otherWidget = immediate.bind(other, &parent);
    other.setCaption("a");
    QApplication::processEvents();
    other.setCaption("b");
    QApplication::processEvents();
    EXPECT_EQ(otherWidget->text(), "b");
    EXPECT_EQ(immediate.updates(), 3u);

    // A quiet spell again: the next change shows at once.
    clock.advance(100);
    label.setCaption("4");
    QApplication::processEvents();
    EXPECT_EQ(widget->text(), "4");
}

// The operator's click toggles a widget; when the logic keeps its value the widget shows it
// again although the control did not change.
TEST(ViewBinder, AClickTheLogicRefusesIsUndoneInTheWidget) {
    QWidget parent;
    ViewBinder binder{nullptr, everyEvent};
    ui::OptionGroup group;
    ui::OptionButton option("optFlow", &group);
    option.move(0, 0, 1500, 300);
    option.setValue(true);
    ui::CheckBox check("chkLocked");
    check.move(0, 400, 1500, 300);
    check.setEnabled(true);
    check.onClick = [&check] { check.setValue(ui::CheckBox::Unchecked); };
    auto* radio = binder.bind(option, &parent);
    auto* box = binder.bind(check, &parent);
    parent.show();
    QTest::mouseClick(radio, Qt::LeftButton);  // already selected: stays selected
    QApplication::processEvents();
    EXPECT_TRUE(option.value());
    EXPECT_TRUE(radio->isChecked());
    QTest::mouseClick(box, Qt::LeftButton);  // the handler clears it again
    QApplication::processEvents();
    EXPECT_EQ(check.value(), ui::CheckBox::Unchecked);
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
}

// A control's colours show in its widget and give way to the widget's own when the control goes
// back to a system colour (a label's through its palette, a text box's through its style).
TEST(ViewBinder, ColoursShowAndGiveWayToTheSystemColoursAgain) {
    QWidget parent;
    parent.resize(300, 200);
    ViewBinder binder{nullptr, everyEvent};
    ui::Label label("Label1");
    label.move(0, 0, 1500, 450);
    ui::TextBox box("Text2");
    box.move(0, 900, 1500, 450);
    QWidget* labelWidget = binder.bind(label, &parent);
    QWidget* boxWidget = binder.bind(box, &parent);
    parent.show();
    QApplication::processEvents();
    auto centre = [](QWidget* widget) {
        return widget->grab().toImage().pixelColor(widget->width() / 2, widget->height() / 2);
    };
    auto has = [](QWidget* widget, QColor colour) {
        const QImage image = widget->grab().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == colour)
                    return true;
        return false;
    };
    struct Case {
        ui::Control* control;
        QWidget* widget;
    };
    for (const Case& c : {Case{&label, labelWidget}, Case{&box, boxWidget}}) {
        SCOPED_TRACE(c.control->name());
        const QColor system = centre(c.widget);
        c.control->setBackColor(ui::colors::red);
        QApplication::processEvents();
        EXPECT_EQ(centre(c.widget), QColor(Qt::red));
        c.control->setBackColor(ui::colors::yellow);
        QApplication::processEvents();
        EXPECT_EQ(centre(c.widget), QColor(Qt::yellow));
        c.control->setBackColor(ui::colors::buttonFace);
        QApplication::processEvents();
        EXPECT_EQ(centre(c.widget), system);
        EXPECT_FALSE(has(c.widget, QColor(Qt::yellow)));
    }
    // The caption in the label's fore colour, on its back colour.
    label.setCaption("MMMM");
    label.setForeColor(ui::colors::red);
    label.setBackColor(ui::colors::white);
    QApplication::processEvents();
    EXPECT_TRUE(has(labelWidget, QColor(Qt::red)));
    EXPECT_EQ(labelWidget->grab().toImage().pixelColor(labelWidget->width() - 2, 1),
              QColor(Qt::white));
    label.setForeColor(ui::colors::windowText);
    QApplication::processEvents();
    EXPECT_FALSE(has(labelWidget, QColor(Qt::red)));
}

// Texts from outside (serial replies, link pokes, settings, files) are shown as they are.
TEST(ViewBinder, TextsAreShownAsPlainTextNeverAsMarkup) {
    QMainWindow window;
    ViewBinder binder{nullptr, everyEvent};
    ui::Label label("lbl1");
    label.setCaption("<b>x</b><img src=\"/etc/passwd\">");
    label.setToolTip("<i>tip</i>");
    ui::StatusBar bar("stbr1");
    bar.addPanel("Port", "<h1>open</h1>");
    QLabel* shown = binder.bind(label, &window);
    binder.bind(bar, &window);
    EXPECT_EQ(shown->textFormat(), Qt::PlainText);
    EXPECT_EQ(shown->text(), "<b>x</b><img src=\"/etc/passwd\">");
    EXPECT_FALSE(shown->toolTip().contains("<i>"));
    EXPECT_TRUE(shown->toolTip().contains("&lt;i&gt;tip&lt;/i&gt;"));
    auto* panel = window.statusBar()->findChild<QLabel*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->textFormat(), Qt::PlainText);
    EXPECT_EQ(panel->text(), "<h1>open</h1>");
}

TEST(TwipsScale, LengthsRoundToTheNearestPixelInConstantTimeForAnyValue) {
    setTwipsPerPixel(15);
    const struct {
        double twips;
        int pixels;
    } cases[] = {
        {0, 0},
        {7.4, 0},
        {7.5, 1},
        {-7.5, -1},
        {-28800, -1920},
        {-28799, -1920},
        {14.9, 1},
        {double(INT_MIN), -16777215},
        {double(INT_MAX), 16777215},
        {1e300, 16777215},
        {-1e300, -16777215},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pixels(c.twips), c.pixels) << c.twips;
    EXPECT_EQ(twips(-1920), -28800);
}

// A stored position on the screen comes back exactly, whatever pixel it rounds to, and
// placing it takes one move (the view does not walk the window towards it pixel by pixel).
// Positions off the screen are placed onto it (screen_placement_test).
TEST(WindowWidget, StoredPositionsRoundTripExactly) {
    for (double position : {0.0, 7.0, 15.0, 1003.0, 1500.5}) {
        ui::Window window("frmTest");
        window.move(position, position, 4500, 3000);
        WindowWidget widget(window);
        ViewBinder binder{nullptr, everyEvent};
        binder.bindWindow(window, &widget);
        const auto placed = binder.updates();
        QApplication::processEvents();
        widget.move(widget.pos());  // the window system reports where the window is
        QApplication::processEvents();
        EXPECT_EQ(window.left(), position);
        EXPECT_EQ(window.top(), position);
        EXPECT_EQ(window.width(), 4500);
        EXPECT_LE(binder.updates(), placed + 1);
        if (std::abs(position) > 1e6)
            continue;
        widget.move(widget.x() + 2, widget.y());  // the operator moves it: whole pixels
        QApplication::processEvents();
        EXPECT_NE(window.left(), position);
        EXPECT_EQ(window.left(), twips(widget.frameGeometry().x())) << position;
    }
}

}  // namespace
}  // namespace korvel::view

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The geometry in these tests is in pixels of the design font's scale.
    korvel::view::setTwipsPerPixel(15);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
