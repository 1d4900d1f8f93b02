// The reading fields: what the reply parsers found in the transceiver's replies, kept as the
// text cut out of the replies (never converted to numbers). Written by the parsers of
// text_replies.h, read by the VFO display of vfo_display.h. One set per Dovrel window.
#pragma once

#include <string>

namespace dovrel {

struct ReadingFields {
    std::string vfoCode = "0";    // receive VFO: "0" A, "1" B, "2" memory
    std::string splitCode = "0";  // "0" off, "1" on
    std::string ifFreqDotted;     // receive frequency, MM.kkk.hhh
    std::string ifKhz = "0";      // receive frequency, five digits of kHz
    std::string vfoAFreqDotted;
    std::string vfoAKhz = "0";
    std::string vfoBFreqDotted;
    std::string vfoBKhz = "0";
};

}  // namespace dovrel
