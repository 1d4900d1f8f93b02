// Paints the scale under one bar of the meter panel: a tick for each mark and each label
// centred on its tick, placed where the bar ends when it is lit up to the mark's segment, so
// that a value's label sits under the end of the bar at that value whatever the window's
// scale. Follows its holder control's geometry. Made by FrmGpioView.
#pragma once

#include <QWidget>
#include <vector>

#include "meter/meter_bar.h"

namespace korvel::ui {
class Control;
}

namespace korvel::controller {

class MeterBarWidget;

class MeterScaleWidget : public QWidget {
  public:
    MeterScaleWidget(ui::Control& holder, const std::vector<ScaleMark>& marks,
                     const MeterBarWidget& bar, QWidget* parent);
    ~MeterScaleWidget() override;

    const std::vector<ScaleMark>& marks() const { return marks_; }
    // The x of mark i's tick, in this widget's pixels.
    double tickX(std::size_t i) const;
    // Where mark i's label is drawn (empty for a tick alone).
    QRectF labelRect(std::size_t i) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void follow();
    ui::Control& holder_;
    const std::vector<ScaleMark>& marks_;
    const MeterBarWidget& bar_;
};

}  // namespace korvel::controller
