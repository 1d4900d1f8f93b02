// One bar meter of the meter panel: 101 segments (0 to 100), each 30 twips wide with its left
// edge at 60 + 30 x index inside the bar's frame, lit in its colour band or unlit (button
// face). Showing a value lights segments 0 to the value and unlights the rest. The colour
// bands are the bar's scale: green, then yellow and red where the reading grows dangerous.
// frmGPIO holds four; MeterBarWidget paints one.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "controls/control.h"

namespace korvel::controller {

class MeterBar : public ui::Control {
  public:
    static constexpr int segments = 101;
    static constexpr double segmentWidth = 30;
    static constexpr double firstSegmentLeft = 60;

    // A colour band: segments from `from` upwards take `color` when lit (until the next band).
    struct Band {
        int from;
        ui::Color color;
    };

    MeterBar(std::string name, std::vector<Band> bands);

    // Lights segments 0 to `value` (clamped to 0..100) and unlights the rest.
    void showValue(int value);
    // The highest lit segment, -1 when none is lit.
    int shownValue() const { return shown_; }

    ui::Color litColor(int segment) const;
    ui::Color segmentColor(int segment) const {
        return segment >= 0 && segment < segments ? colors_[static_cast<std::size_t>(segment)]
                                                  : ui::colors::buttonFace;
    }
    static double segmentLeft(int segment) { return firstSegmentLeft + segmentWidth * segment; }

  private:
    std::vector<Band> bands_;
    std::array<ui::Color, segments> colors_{};
    int shown_ = -1;
};

// The scale under a bar: a line of `ticks` tick marks ("|" spaced by blanks, spread over the
// width of the label line) above the line of labels.
std::string meterScaleText(int ticks, const std::vector<std::string>& labels);

}  // namespace korvel::controller
