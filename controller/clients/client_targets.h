// What the two clients of outside programs reach on the main window, and nothing more: the
// source flags and the selected VFO they read, the displays they write ("TRX Freq." Label5,
// the VFO box Text50, the client frequency Label6 that goes on to the server), the "Man" and
// "Auto" indicators, and the frequency road whose sendFrequency is their only way to the
// amplifier. Made by ClientWindows from the main window.
#pragma once

#include <cstdint>

#include "controls/buttons.h"
#include "controls/text_controls.h"
#include "following/follower.h"

namespace korvel::controller {

struct ClientTargets {
    const std::int16_t& LabCommAap;      // CI-V Commander is the source
    const std::int16_t& HRDApplication;  // Ham Radio Deluxe is the source
    const std::int16_t& selectedVfo;     // 1 = VFO A, 2 = VFO B
    ui::Label& Label5;                   // "TRX Freq." display of CI-V Commander's frequency
    ui::Label& Label6;                   // the client frequency in kHz
    ui::TextBox& Text50;                 // Ham Radio Deluxe's VFO frequency box
    ui::Button& Command6;                // "Man"
    ui::Button& Command7;                // "Auto"
    Follower& road;
};

}  // namespace korvel::controller
