// The amplifier's bands and segments: which band (1 = 1.8 MHz ... 9 = 28 MHz) and segment
// (1 to 5) a frequency in kHz falls in, and the frequency a band and segment start at. The
// boundaries are the ones the controller's segment labels show.
#pragma once

#include <optional>

namespace ampsim {

struct BandSegment {
    int band = 0;
    int segment = 0;
};

// Nothing for a frequency outside every band.
std::optional<BandSegment> bandSegmentOf(long kHz);
// The lower edge of a segment in kHz (band 1..9, segment 1..5).
long segmentStart(int band, int segment);

}  // namespace ampsim
