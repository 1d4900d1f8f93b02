// Shows control objects in Qt widgets and turns the operator's clicks, keys, edits and
// selections into calls on them. Every change of a bound control schedules one refresh, in
// which each widget re-reads its control; the widgets decide nothing. A window's view creates
// its widgets through bind(), places them from the controls' twips geometry, and is otherwise
// only its layout.
#pragma once

#include <QObject>
#include <functional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLCDNumber;
class QListWidget;
class QMainWindow;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTableWidget;
class QWidget;

namespace korvel::ui {
class Button;
class CheckBox;
class Control;
class Frame;
class Grid;
class Label;
class ListControl;
class MenuEntry;
class OptionButton;
class SegmentDisplay;
class StatusBar;
class TextBox;
class Window;
}  // namespace korvel::ui

namespace korvel::view {

class ViewBinder : public QObject {
    Q_OBJECT
  public:
    explicit ViewBinder(QObject* parent = nullptr);
    ~ViewBinder() override;

    QLabel* bind(ui::Label& label, QWidget* parent);
    // A multi-line text box becomes a QPlainTextEdit, a single-line one a QLineEdit.
    QWidget* bind(ui::TextBox& box, QWidget* parent);
    QPushButton* bind(ui::Button& button, QWidget* parent);
    QGroupBox* bind(ui::Frame& frame, QWidget* parent);
    QRadioButton* bind(ui::OptionButton& option, QWidget* parent);
    QCheckBox* bind(ui::CheckBox& check, QWidget* parent);
    // A list becomes a QListWidget, a combo a QComboBox.
    QWidget* bind(ui::ListControl& list, QWidget* parent);
    QTableWidget* bind(ui::Grid& grid, QWidget* parent);
    QLCDNumber* bind(ui::SegmentDisplay& display, QWidget* parent);
    QStatusBar* bind(ui::StatusBar& bar, QMainWindow* window);
    // Builds the menu bar from the top-level entries and their children.
    void bindMenus(const std::vector<ui::MenuEntry*>& topLevel, QMenuBar* menuBar);
    // Caption, geometry, state and visibility of a top-level window. The widget must be a
    // WindowWidget (or derived) for the operator's moves, resizes and closes to reach the logic.
    void bindWindow(ui::Window& window, QWidget* widget);

    // Re-reads every bound control now.
    void refresh();
    // Whether a control's widget takes its geometry from the control (default: yes when the
    // control has a non-zero width).
    void setPlaceFromGeometry(bool on) { placeFromGeometry_ = on; }

  private:
    void watch(ui::Control& control, std::function<void()> refresher);
    void schedule();
    void placeCommon(ui::Control& control, QWidget* widget);
    QAction* bindMenuEntry(ui::MenuEntry& entry, QMenu* parentMenu, QMenuBar* menuBar);

    std::vector<std::function<void()>> refreshers_;
    std::vector<ui::Control*> watched_;
    bool pending_ = false;
    bool refreshing_ = false;
    bool placeFromGeometry_ = true;
};

}  // namespace korvel::view
