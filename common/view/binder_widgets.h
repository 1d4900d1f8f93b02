// The pieces the binder's widgets share: colours from a control, and the event filters that
// turn a text widget's keys and a label's clicks into calls on their controls. Internal to the
// view binder's files.
#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace korvel::ui {
class Control;
class TextBox;
}  // namespace korvel::ui

namespace korvel::view::detail {

// The control's colours as the widget's style; `background` also paints its background.
void applyColors(QWidget* widget, const ui::Control& control, bool background);

// Routes typed characters and key-down codes of a text widget to its text box.
class TextKeyFilter : public QObject {
  public:
    TextKeyFilter(ui::TextBox& box, std::function<void()> afterKey, QObject* parent)
        : QObject(parent), box_(box), afterKey_(std::move(afterKey)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    ui::TextBox& box_;
    std::function<void()> afterKey_;
};

// Runs `onClick` when the mouse button is released over the widget.
class ClickFilter : public QObject {
  public:
    ClickFilter(std::function<void()> onClick, QObject* parent)
        : QObject(parent), onClick_(std::move(onClick)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> onClick_;
};

}  // namespace korvel::view::detail
