// Turns the reading fields into what the operator sees and what the controller receives:
// which VFO transmits (label backgrounds, frame captions, lbl3/lbl4), the two displays and
// their colours, and the published frequency texts lbl1, lbl2 and lbl6. Called by the
// transceiver port after each parsed reply. A frequency text is never published empty: an
// empty text becomes "0".
#pragma once

#include "protocols/frequency_panel.h"
#include "protocols/reading_fields.h"

namespace dovrel {

// Kenwood radio or DX4Win with Kenwood (modes 1 and 2).
void showKenwoodVfo(FrequencyPanel& panel, const ReadingFields& fields);
// FT-2000 or DX4Win with FT-2000 (modes 4 and 5), UCX Log (mode 10, `ucxLog` true).
void showYaesuVfo(FrequencyPanel& panel, const ReadingFields& fields, bool ucxLog);
// DX4Win's antenna-controller command (mode 11): the command's frequency is published.
void showAntennaCommand(FrequencyPanel& panel, const ReadingFields& fields);

// A dotted frequency right-aligned in `width` characters, as the displays show it.
std::string rightAligned(const std::string& text, long width);

}  // namespace dovrel
