#include "protocols/frequency_panel.h"

namespace dovrel {

using namespace korvel::ui;
using korvel::link::ItemLabel;

FrequencyPanel::FrequencyPanel() {
    // Compact area: the two displays stacked, titles on the left, units on the right.
    frm3.setCaption("TX: VFO");
    frm3.move(60, 0, 4080, 1740);
    Label7[0].setCaption("VFO A");
    Label7[0].move(150, 330, 660, 255);
    Label7[1].setCaption("VFO B");
    Label7[1].move(150, 1050, 660, 255);
    for (SegmentDisplay* display : {&Digital1, &Digital2}) {
        display->setDigits(11);
        display->setForeColor(colors::green);
    }
    Digital1.move(840, 240, 2700, 540);
    Digital2.move(840, 960, 2700, 540);
    for (Label& unit : Label8) {
        unit.setCaption("Hz");
        unit.setWidth(450);
        unit.setHeight(255);
    }
    Label8[0].setTop(420);
    Label8[1].setTop(1140);
    placeUnitLabels();

    // Large area, right of the displays: the published items.
    frm1.setCaption("TX: VFO");
    frm1.move(4260, 0, 3240, 1740);
    double top = 240;
    for (ItemLabel* item : items()) {
        item->setCaption("0");
        item->setBackColor(colors::windowBackground);
        item->move(4440, top, 1200, 225);
        top += 240;
    }
}

void FrequencyPanel::placeUnitLabels() {
    Label8[0].setLeft(Digital1.left() + Digital1.width());
    Label8[1].setLeft(Digital2.left() + Digital2.width());
}

}  // namespace dovrel
