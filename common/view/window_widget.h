// The top-level widget of a window view: a QMainWindow that reports the operator's moves,
// resizes and close requests to its window object instead of acting on them itself.
#pragma once

#include <QMainWindow>

namespace korvel::ui {
class Window;
}

namespace korvel::view {

class WindowWidget : public QMainWindow {
    Q_OBJECT
  public:
    explicit WindowWidget(ui::Window& window, QWidget* parent = nullptr);
    // The area in which controls are placed by their twips geometry.
    QWidget* client() const { return client_; }
    // Set by the binder while it applies the window object's values.
    void setApplying(bool on) { applying_ = on; }

  protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void report();
    ui::Window& window_;
    QWidget* client_;
    bool applying_ = false;
};

// Brings a program's shown window to the front, out of the task bar if it was minimised: what
// a second start of the program asks of the first.
void bringToFront(QWidget* window);

}  // namespace korvel::view
