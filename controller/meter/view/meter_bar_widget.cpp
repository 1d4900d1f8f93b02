/*
 * Paints a MeterBar and keeps the widget on the bar's twips geometry. The bar's view hook calls
 * follow on each change, which moves, shows or hides the widget and schedules a repaint. The
 * destructor clears the hook so the bar never calls into a removed widget.
 */
#include "meter/view/meter_bar_widget.h"

#include <QPainter>
#include <algorithm>

#include "meter/meter_bar.h"
#include "view/qt_text.h"

namespace korvel::controller {

MeterBarWidget::MeterBarWidget(MeterBar& bar, QWidget* parent) : QWidget(parent), bar_(bar) {
    bar_.setViewHook([this] { follow(); });
    follow();
}

MeterBarWidget::~MeterBarWidget() {
    bar_.setViewHook({});
}

void MeterBarWidget::follow() {
    const QRect wanted(view::pixels(bar_.left()), view::pixels(bar_.top()),
                       view::pixels(bar_.width()), view::pixels(bar_.height()));
    if (geometry() != wanted)
        setGeometry(wanted);
    setVisible(bar_.visible());
    update();
}

double MeterBarWidget::segmentEnd(int segment) const {
    // A segment ends at the next segment's left edge, scaled to pixels; at 420 pixels wide,
    // segment 0 ends at 90/3150 x 420 = 12 and segment 100 at 3090/3150 x 420, about 412.
    return MeterBar::segmentLeft(segment + 1) * width() / MeterBar::designWidth;
}

void MeterBarWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const double scale = width() / MeterBar::designWidth;
    const QColor face = palette().button().color();
    for (int i = 0; i < MeterBar::segments; ++i) {
        const ui::Color color = bar_.segmentColor(i);
        // A system colour, such as the unlit button face, is painted with the palette's button
        // colour.
        const QColor fill = ui::colors::isSystem(color) ? face : view::toQColor(color);
        const double left = MeterBar::segmentLeft(i) * scale;
        const double right = MeterBar::segmentLeft(i + 1) * scale;
        // Each segment leaves a one-pixel gap but is at least one pixel wide, so all 101 segments
        // still show on a narrow widget.
        const QRectF segment(left, 0, std::max(1.0, right - left - 1), height());
        painter.fillRect(segment, fill);
    }
}

}  // namespace korvel::controller
