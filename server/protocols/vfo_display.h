// Turns the reading fields into what the operator sees and what the controller receives:
// which VFO transmits (label backgrounds, frame captions, lbl3/lbl4), the two displays and
// their colours, and the published frequency texts lbl1, lbl2 and lbl6. Called by the
// transceiver port after each parsed reply or decoded CI-V answer. A frequency text is never
// published empty: an empty text becomes "0".
#pragma once

#include <string>

#include "protocols/frequency_panel.h"
#include "protocols/reading_fields.h"

namespace dovrel {

// Kenwood radio or DX4Win with Kenwood (modes 1 and 2).
void showKenwoodVfo(FrequencyPanel& panel, const ReadingFields& fields);
// FT-2000 or DX4Win with FT-2000 (modes 4 and 5), UCX Log (mode 10, `ucxLog` true).
void showYaesuVfo(FrequencyPanel& panel, const ReadingFields& fields, bool ucxLog);
// DX4Win's antenna-controller command (mode 11): the command's frequency is published.
void showAntennaCommand(FrequencyPanel& panel, const ReadingFields& fields);
// An Icom radio (modes 6 to 9) at the frequency of `civDigits` (ten digits, 1 GHz to 1 Hz):
// VFO A transmits; both displays show hhh.kkk.hhh, lbl1, lbl2 and lbl6 the six digits of
// 100 MHz down to 1 kHz. The reading fields get that kHz text and the codes "0".
void showIcomFrequency(FrequencyPanel& panel, ReadingFields& fields, const std::string& civDigits);

// A dotted frequency right-aligned in `width` characters, as the displays show it.
std::string rightAligned(const std::string& text, long width);

}  // namespace dovrel
