#include "meter/meter_bar.h"

#include <algorithm>
#include <cmath>

namespace korvel::controller {

MeterBar::MeterBar(std::string name, std::vector<Band> bands)
    : Control(std::move(name)), bands_(std::move(bands)) {
    colors_.fill(ui::colors::buttonFace);
}

ui::Color MeterBar::litColor(int segment) const {
    ui::Color color = ui::colors::meterGreen;
    for (const Band& band : bands_)
        if (segment >= band.from)
            color = band.color;
    return color;
}

void MeterBar::showValue(int value) {
    value = std::clamp(value, 0, segments - 1);
    std::array<ui::Color, segments> wanted{};
    for (int i = 0; i < segments; ++i)
        wanted[static_cast<std::size_t>(i)] = i <= value ? litColor(i) : ui::colors::buttonFace;
    shown_ = value;
    assign(colors_, wanted);
}

std::string meterScaleText(int ticks, const std::vector<std::string>& labels) {
    std::string labelLine;
    for (const std::string& label : labels)
        labelLine += label;
    std::string tickLine;
    if (ticks > 0) {
        const double spacing =
            ticks > 1 ? static_cast<double>(labelLine.size()) / (ticks - 1) : 0.0;
        const int step = std::max(1, static_cast<int>(std::lround(spacing)));
        for (int i = 0; i < ticks; ++i) {
            if (i > 0)
                tickLine += std::string(static_cast<std::size_t>(step - 1), ' ');
            tickLine += '|';
        }
    }
    return tickLine + "\r\n" + labelLine;
}

}  // namespace korvel::controller
