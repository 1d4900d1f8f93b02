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
    // The bar's width as designed: the segments with the margin before them on both sides.
    static constexpr double designWidth = firstSegmentLeft * 2 + segmentWidth * segments;

  private:
    std::vector<Band> bands_;
    std::array<ui::Color, segments> colors_{};
    int shown_ = -1;
};

// A mark of a bar's scale: the segment up to which the bar is lit at the mark's value, and the
// label shown at it ("" for a tick alone). The view draws the tick and centres the label where
// the bar ends when it is lit up to that segment.
struct ScaleMark {
    int segment;
    std::string label;
    bool operator==(const ScaleMark&) const = default;
};

// A bar's scale: the labels spread evenly from segment 0 to the last segment, each with its
// tick, and `ticksBetween` more ticks spread evenly between two labels.
std::vector<ScaleMark> meterScale(const std::vector<std::string>& labels, int ticksBetween);

}  // namespace korvel::controller
