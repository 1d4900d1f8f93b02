// What a CI-V frame on the bus tells Dovrel: the radio's operating frequency, from its answer
// to the frequency request (command 03h) or from the frame it sends by itself when the knob
// turns (transceive, command 00h). Only frames whose sender is the radio count, whoever they
// are addressed to, so the controller's own request (echoed by the bus or not), a logger's
// requests, other radios, acknowledgements (FBh) and refusals (FAh) give nothing. The five
// data bytes are BCD, least significant first; they become ten decimal digits, the 1 GHz digit
// first (14 195 000 Hz gives 0014195000). Pure functions; called by the transceiver port for
// every frame the framer cuts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "protocols/civ_framer.h"
#include "protocols/civ_frames.h"

namespace dovrel::civ {

// The ten digits of five BCD bytes, lowest byte first; nothing for any other count of bytes
// or a byte that is not two decimal digits.
std::optional<std::string> frequencyDigits(std::string_view data);

// The frequency a frame carries from the radio at `radio`, as ten digits; nothing for any
// other frame.
std::optional<std::string> frequencyOf(const Frame& frame, unsigned char radio);

}  // namespace dovrel::civ
