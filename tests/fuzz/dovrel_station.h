// One Dovrel window on the test doubles for the Dovrel targets: manual clock, fake serial
// port, recorded messages, the in-memory link with a client on it, the fake key state and
// Dovrel.ini in the fuzz folder. The invariants every state of the window must keep are
// checked by checkInvariants().
#pragma once

#include <memory>

#include "dovrel_doubles.h"
#include "fuzz_folder.h"
#include "fuzz_support.h"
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
        FUZZ_CHECK(w.MSComm2.Text1.text().size() <= dovrel::lineBufferLimit);
        FUZZ_CHECK(w.MSComm2.Text8.text().size() <= dovrel::TransceiverPort::civTraceLimit);
        FUZZ_CHECK(w.panel.Digital1.text().size() == 10);
        FUZZ_CHECK(w.panel.Digital2.text().size() == 10);
        for (auto* label : {&w.panel.lbl1, &w.panel.lbl2, &w.panel.lbl6}) {
            FUZZ_CHECK(!label->caption().empty() && label->caption().size() <= 5);
            FUZZ_CHECK(item(label->name()) == label->caption());
        }
    }

    std::string iniPath;
    std::unique_ptr<dovrel::frm_Dovrel> window;
};

}  // namespace fuzz
