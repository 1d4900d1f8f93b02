// The view binder offscreen: widgets show their controls and report the operator's actions.
#include "view/view_binder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "controls/buttons.h"
#include "controls/text_controls.h"
#include "controls/window.h"
#include "view/window_widget.h"

namespace korvel::view {
namespace {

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
    ViewBinder binder;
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
    ViewBinder binder;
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

}  // namespace
}  // namespace korvel::view

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
