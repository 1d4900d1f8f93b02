// The pieces the binder's widgets share: colours from a control, and the event filters that
// turn a text widget's keys and a label's clicks into calls on their controls. Internal to the
// view binder's files.
#pragma once

#include <QObject>
#include <QPalette>
#include <functional>

#include "controls/control.h"

class QWidget;

namespace korvel::ui {
class Control;
class TextBox;
}  // namespace korvel::ui

namespace korvel::view::detail {

// The colours a widget was last given, so that a refresh of a control that kept its colours
// leaves the widget alone (restyling a widget costs more than painting it).
class ShownColors {
  public:
    // Whether the control's colours (and whether they paint the background) differ from
    // those shown; remembers them.
    bool changed(const ui::Control& control, bool background);

  private:
    bool shown_ = false;
    bool background_ = false;
    ui::Color back_ = 0;
    ui::Color fore_ = 0;
};

// The control's colours as the widget's style; `background` also paints its background.
void applyColors(QWidget* widget, const ui::Control& control, bool background, ShownColors& shown);

// The control's colours through the widget's palette, for widgets whose whole area is their
// background (labels): the same colour as a style sheet shows, without restyling the widget.
// A system colour leaves the widget's own (a label then shows its parent's background).
class PaletteColors {
  public:
    PaletteColors(QPalette::ColorRole background, QPalette::ColorRole foreground)
        : backRole_(background), foreRole_(foreground) {}
    void apply(QWidget* widget, const ui::Control& control);

  private:
    QPalette::ColorRole backRole_;
    QPalette::ColorRole foreRole_;
    ShownColors shown_;
};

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
