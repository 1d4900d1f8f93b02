// One Dovrel window on the test doubles for the Dovrel targets: manual clock, fake serial
// port, recorded messages, the in-memory link with a client on it, the fake key state and
// Dovrel.ini in the fuzz folder. The invariants every state of the window must keep are
// checked by checkInvariants(), in the text and in the CI-V modes.
#pragma once

#include <memory>

#include "dovrel_doubles.h"
#include "fuzz_folder.h"
#include "fuzz_support.h"
#include "protocols/civ_frames.h"
#include "protocols/operating_mode.h"
#include "protocols/reply_framer.h"
#include "shell/frm_dovrel.h"

namespace fuzz {

struct DovrelStation : korvel::testing::DovrelDoubles {
    explicit DovrelStation(const std::string& iniContent)
        : iniPath((Folder::path() / "Dovrel.ini").string()) {
        Folder::writeFile(iniPath, iniContent);
        window = std::make_unique<dovrel::frm_Dovrel>(services(iniPath));
    }
    ~DovrelStation() { window.reset(); }

    void checkInvariants() {
        dovrel::frm_Dovrel& w = *window;
        const bool civ = dovrel::mode::isCiv(dovrel::mode::number(w.modeCode));
        FUZZ_CHECK(w.MSComm2.Text1.text().size() <=
                   (civ ? dovrel::civ::traceLimit : dovrel::lineBufferLimit));
        FUZZ_CHECK(w.MSComm2.Text8.text().size() <= dovrel::civ::traceLimit);
        // Blank at start; a text reply shows MM.kkk.hhh, a CI-V answer hhh.kkk.hhh.
        for (auto* display : {&w.panel.Digital1, &w.panel.Digital2})
            FUZZ_CHECK(display->text().size() == 10 || (civ && display->text().size() == 11));
        for (auto* label : {&w.panel.lbl1, &w.panel.lbl2, &w.panel.lbl6}) {
            const std::string& caption = label->caption();
            FUZZ_CHECK((!caption.empty() && caption.size() <= 5) ||
                       (civ && caption.size() == 6 &&
                        caption.find_first_not_of("0123456789") == std::string::npos));
            FUZZ_CHECK(item(label->name()) == caption);
        }
    }

    std::string iniPath;
    std::unique_ptr<dovrel::frm_Dovrel> window;
};

}  // namespace fuzz
