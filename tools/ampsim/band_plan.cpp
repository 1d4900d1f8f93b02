/*
 * One fixed table answers both lookups. It holds nine bands, each with a lower edge, an upper edge
 * and four inner edges. bandSegmentOf scans the bands in order for the first that contains the
 * frequency, and segmentStart reads an edge directly.
 */
#include "band_plan.h"

#include <array>

namespace ampsim {

namespace {

struct Band {
    long low;                   // kHz, lower edge of segment 1
    long high;                  // kHz, upper edge of segment 5
    std::array<long, 4> inner;  // upper edges of segments 1 to 4
};

const std::array<Band, 9>& bands() {
    static const std::array<Band, 9> table = {{
        {1800, 2000, {1840, 1880, 1920, 1960}},
        {3500, 4000, {3600, 3700, 3800, 3900}},
        {7000, 7500, {7100, 7200, 7300, 7400}},
        {10000, 10500, {10100, 10200, 10300, 10400}},
        {14000, 14500, {14100, 14200, 14300, 14400}},
        {18000, 18500, {18100, 18200, 18300, 18400}},
        {21000, 21500, {21100, 21200, 21300, 21400}},
        {24500, 25000, {24600, 24700, 24800, 24900}},
        {28000, 29700, {28400, 28800, 29200, 29600}},
    }};
    return table;
}

}  // namespace

std::optional<BandSegment> bandSegmentOf(long kHz) {
    for (std::size_t b = 0; b < bands().size(); ++b) {
        const Band& band = bands()[b];
        if (kHz < band.low || kHz > band.high)
            continue;
        int segment = 1;
        // The segment is one plus the number of inner edges at or below kHz: 28500 passes only
        // 28400, so it falls in segment 2. Both outer edges count as inside the band.
        for (long edge : band.inner)
            if (kHz >= edge)
                ++segment;
        return BandSegment{static_cast<int>(b) + 1, segment};
    }
    return std::nullopt;
}

long segmentStart(int band, int segment) {
    if (band < 1 || band > 9 || segment < 1 || segment > 5)
        return 0;
    const Band& b = bands()[static_cast<std::size_t>(band - 1)];
    return segment == 1 ? b.low : b.inner[static_cast<std::size_t>(segment - 2)];
}

}  // namespace ampsim
