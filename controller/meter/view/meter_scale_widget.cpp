/*
 * Draws one bar's scale and keeps the widget on its holder control's geometry through the holder's
 * view hook, as MeterBarWidget does for its bar. It holds references, not copies, of the marks and
 * the bar widget, so both must outlive it. Tick positions are asked of the bar widget each time
 * they are needed, so they follow any resize.
 */
#include "meter/view/meter_scale_widget.h"

#include <QPainter>

#include "controls/control.h"
#include "meter/view/meter_bar_widget.h"
#include "view/twips_scale.h"

namespace korvel::controller {

namespace {
// A labelled tick is 5 pixels long and a plain tick 3, and labels start 6 pixels from the top.
constexpr int tickHeight = 5;
constexpr int labelGap = 1;
}  // namespace

MeterScaleWidget::MeterScaleWidget(ui::Control& holder, const std::vector<ScaleMark>& marks,
                                   const MeterBarWidget& bar, QWidget* parent)
    : QWidget(parent), holder_(holder), marks_(marks), bar_(bar) {
    QFont small = font();
    // The scale's text is 85 percent of the inherited font size.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    setFont(small);
    holder_.setViewHook([this] { follow(); });
    follow();
}

MeterScaleWidget::~MeterScaleWidget() {
    holder_.setViewHook({});
}

void MeterScaleWidget::follow() {
    const QRect wanted(view::pixels(holder_.left()), view::pixels(holder_.top()),
                       view::pixels(holder_.width()), view::pixels(holder_.height()));
    if (geometry() != wanted)
        setGeometry(wanted);
    setVisible(holder_.visible());
    update();
}

double MeterScaleWidget::tickX(std::size_t i) const {
    // The bar and the scale share the frame: the bar's end in the frame, then in this widget.
    return bar_.x() + bar_.segmentEnd(marks_.at(i).segment) - x();
}

QRectF MeterScaleWidget::labelRect(std::size_t i) const {
    // at throws on a bad index rather than reading past the marks.
    const QString label = QString::fromStdString(marks_.at(i).label);
    if (label.isEmpty())
        return {};
    const QFontMetricsF metrics(font());
    const double width = metrics.horizontalAdvance(label);
    // The label is centred on its tick, so a 30-pixel label at tick 20 spans 5 to 35.
    return {tickX(i) - width / 2, double(tickHeight + labelGap), width, metrics.height()};
}

void MeterScaleWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().windowText().color());
    for (std::size_t i = 0; i < marks_.size(); ++i) {
        const double x = tickX(i);
        const bool labelled = !marks_[i].label.empty();
        painter.drawLine(QPointF(x, 0), QPointF(x, labelled ? tickHeight : tickHeight - 2));
        if (labelled)
            painter.drawText(labelRect(i), Qt::AlignCenter,
                             QString::fromStdString(marks_[i].label));
    }
}

}  // namespace korvel::controller
