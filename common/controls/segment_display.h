// A numeric seven-segment display: the text it shows and the colour of its lit segments
// (back colour from the control base).
#pragma once

#include <string>

#include "controls/control.h"

namespace korvel::ui {

class SegmentDisplay : public Control {
  public:
    explicit SegmentDisplay(std::string name = {}) : Control(std::move(name)) {
        setBackColor(colors::black);
        setForeColor(colors::green);
    }
    const std::string& text() const { return text_; }
    void setText(std::string v) { assign(text_, std::move(v)); }
    // Number of digit places shown.
    int digits() const { return digits_; }
    void setDigits(int v) { assign(digits_, v); }

  private:
    std::string text_;
    int digits_ = 10;
};

}  // namespace korvel::ui
