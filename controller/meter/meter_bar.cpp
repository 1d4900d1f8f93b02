/*
 * Keeps each bar's segment colours and builds scale marks at segment positions; showValue computes
 * the whole colour array from the bands and hands it to assign in one step.
 */
#include "meter/meter_bar.h"

#include <algorithm>
#include <cmath>

namespace korvel::controller {

MeterBar::MeterBar(std::string name, std::vector<Band> bands)
    : Control(std::move(name)), bands_(std::move(bands)) {
    colors_.fill(ui::colors::buttonFace);
}

// Bands are scanned in order and the last one starting at or below the segment wins, so they must
// be listed by rising from; with bands at 0, 21 and 44, segment 30 is yellow.
ui::Color MeterBar::litColor(int segment) const {
    ui::Color color = ui::colors::meterGreen;
    for (const Band& band : bands_)
        if (segment >= band.from)
            color = band.color;
    return color;
}

void MeterBar::showValue(int value) {
    // A negative value clamps to 0 and still lights segment 0.
    value = std::clamp(value, 0, segments - 1);
    std::array<ui::Color, segments> wanted{};
    for (int i = 0; i < segments; ++i)
        wanted[static_cast<std::size_t>(i)] = i <= value ? litColor(i) : ui::colors::buttonFace;
    shown_ = value;
    assign(colors_, wanted);
}

std::vector<ScaleMark> meterScale(const std::vector<std::string>& labels, int ticksBetween) {
    std::vector<ScaleMark> marks;
    if (labels.empty())
        return marks;
    // With 5 labels and 4 ticks between, perLabel is 5 and there are 20 intervals, so tick t sits
    // at segment 5t and every fifth tick carries a label; a single label gives one mark at 0.
    const int perLabel = std::max(0, ticksBetween) + 1;
    const int intervals = static_cast<int>(labels.size() - 1) * perLabel;
    for (int tick = 0; tick <= intervals; ++tick) {
        const int segment =
            intervals == 0
                ? 0
                : static_cast<int>(std::lround(double(MeterBar::segments - 1) * tick / intervals));
        marks.push_back({segment, tick % perLabel == 0
                                      ? labels[static_cast<std::size_t>(tick / perLabel)]
                                      : std::string()});
    }
    return marks;
}

}  // namespace korvel::controller
