// The controls of Dovrel's window that show and publish the frequency: the two segment
// displays with their titles and unit labels, the frames that name the transmitting VFO, and
// the item labels lbl1 to lbl6 that the link publishes. Built with their captions, colours
// and twips geometry; the window's view places them as they are. Held by frm_Dovrel, written
// by the VFO display routines and by the transceiver port.
#pragma once

#include <array>

#include "controls/buttons.h"
#include "controls/segment_display.h"
#include "controls/text_controls.h"
#include "link/source.h"

namespace dovrel {

struct FrequencyPanel {
    FrequencyPanel();

    korvel::ui::SegmentDisplay Digital1{"Digital1"};
    korvel::ui::SegmentDisplay Digital2{"Digital2"};
    std::array<korvel::ui::Label, 2> Label7{korvel::ui::Label("Label7(0)"),
                                            korvel::ui::Label("Label7(1)")};
    std::array<korvel::ui::Label, 2> Label8{korvel::ui::Label("Label8(0)"),
                                            korvel::ui::Label("Label8(1)")};
    korvel::ui::Frame frm3{"frm3"};
    korvel::ui::Frame frm1{"frm1"};
    korvel::link::ItemLabel lbl1{"lbl1"};
    korvel::link::ItemLabel lbl2{"lbl2"};
    korvel::link::ItemLabel lbl3{"lbl3"};
    korvel::link::ItemLabel lbl4{"lbl4"};
    korvel::link::ItemLabel lbl5{"lbl5"};
    korvel::link::ItemLabel lbl6{"lbl6"};

    std::array<korvel::link::ItemLabel*, 6> items() {
        return {&lbl1, &lbl2, &lbl3, &lbl4, &lbl5, &lbl6};
    }
    // Each unit label at the right edge of its display.
    void placeUnitLabels();
};

}  // namespace dovrel
