// Shows control objects in Qt widgets and turns the operator's clicks, keys, edits and
// selections into calls on them (one file per kind of widget: binder_text, binder_buttons,
// binder_lists, binder_displays, binder_window). A change of a bound control queues that control
// and schedules one refresh, in which the widgets of the queued controls whose version moved
// re-read them; a tick that changes nothing costs the view nothing. Texts are shown as plain text,
// never as markup. The widgets decide nothing. A window's view creates its widgets through bind(),
// places them from the controls' twips geometry, and is otherwise only its layout.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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

namespace korvel {
class Clock;
class Timer;
}  // namespace korvel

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

// How often a binder's widgets re-read their controls. A change after a quiet spell shows at
// once; the changes of a burst (a line that delivers a reply byte by byte) are shown together
// at most every `spacingMs`; 0 refreshes after every event.
struct RefreshPacing {
    static constexpr int standardSpacingMs = 50;
    int spacingMs = standardSpacingMs;
    // The time the spacing is measured on; Qt's own when none is given (tests give the
    // manual clock).
    Clock* clock = nullptr;
};

class ViewBinder : public QObject {
    Q_OBJECT
  public:
    explicit ViewBinder(QObject* parent = nullptr, RefreshPacing pacing = {});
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

    // Brings every widget up to date now: the controls changed since the last refresh are
    // re-read (a scheduled refresh does the same after the event that changed them).
    void refresh();
    // How many times a widget has re-read its control, the first showings included.
    std::uint64_t updates() const { return updates_; }
    // Whether a control's widget takes its geometry from the control (default: yes when the
    // control has a non-zero width).
    void setPlaceFromGeometry(bool on) { placeFromGeometry_ = on; }

  private:
    struct Binding {
        ui::Control* control;
        std::function<void()> refresher;
        std::uint64_t shownVersion;
        bool queued;
        // The widget may differ from its control although the control did not change (the
        // operator's click toggled it and the logic kept its value): re-read it regardless.
        bool stale;
    };
    // Shows the control now and follows its changes; returns the binding's index.
    std::size_t watch(ui::Control& control, std::function<void()> refresher);
    void queue(std::size_t binding);
    // After the operator acted on a widget: re-read its control now, changed or not.
    void resync(std::size_t binding);
    void schedule();
    std::int64_t nowMs() const;
    void placeCommon(ui::Control& control, QWidget* widget);
    QAction* bindMenuEntry(ui::MenuEntry& entry, QMenu* parentMenu, QMenuBar* menuBar);

    std::vector<Binding> bindings_;
    std::vector<std::size_t> queue_;
    std::uint64_t updates_ = 0;
    bool pending_ = false;
    RefreshPacing pacing_;
    mutable QElapsedTimer elapsed_;
    std::optional<std::int64_t> lastRefreshMs_;
    // The refresh that waits for the spacing, on the pacing's clock when it has one.
    std::unique_ptr<Timer> later_;
    bool refreshing_ = false;
    bool placeFromGeometry_ = true;
};

}  // namespace korvel::view
