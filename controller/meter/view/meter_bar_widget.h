// Paints one MeterBar: its 101 segments as small filled rectangles with a border of their own
// colour, scaled from the bar's design width to the widget. Repaints whenever the bar changes.
// Made by FrmGpioView.
#pragma once

#include <QWidget>

namespace korvel::controller {

class MeterBar;

class MeterBarWidget : public QWidget {
  public:
    MeterBarWidget(MeterBar& bar, QWidget* parent);
    ~MeterBarWidget() override;
    // Where the bar ends when it is lit up to `segment`, in the widget's pixels.
    double segmentEnd(int segment) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void follow();
    MeterBar& bar_;
};

}  // namespace korvel::controller
