/*
 * Builds the six boundary label texts of one band from a fixed table of segment edges in kHz,
 * turning each edge into MHz with two decimals and a trailing dash on all but the last.
 */
#include "amplifier/segment_labels.h"

#include <cstdio>

namespace korvel::controller {

namespace {

// The segment edges of each band in kHz, lowest first.
using Edges = std::array<int, 6>;
constexpr std::array<Edges, 9> bandEdges = {{
    {1800, 1840, 1880, 1920, 1960, 2000},
    {3500, 3600, 3700, 3800, 3900, 4000},
    {7000, 7100, 7200, 7300, 7400, 7500},
    {10000, 10100, 10200, 10300, 10400, 10500},
    {14000, 14100, 14200, 14300, 14400, 14500},
    {18000, 18100, 18200, 18300, 18400, 18500},
    {21000, 21100, 21200, 21300, 21400, 21500},
    {24500, 24600, 24700, 24800, 24900, 25000},
    {28000, 28400, 28800, 29200, 29600, 29700},
}};

}  // namespace

std::optional<std::array<std::string, 6>> segmentBoundaryLabels(int bandIndex) {
    // Negative and too-large indices both give no labels rather than touching the table.
    if (bandIndex < 0 || bandIndex >= static_cast<int>(bandEdges.size()))
        return std::nullopt;
    std::array<std::string, 6> labels;
    const Edges& edges = bandEdges[static_cast<std::size_t>(bandIndex)];
    for (std::size_t i = 0; i < edges.size(); ++i) {
        char text[16];
        // The integer parts give MHz and hundredths; for example 14100 gives 14 and 100 / 10 = 10,
        // so "14.10 -", and 1840 gives 840 / 10 = 84, so "1.84 -".
        std::snprintf(text, sizeof text, "%d.%02d%s", edges[i] / 1000, edges[i] % 1000 / 10,
                      i + 1 < edges.size() ? " -" : "");
        labels[i] = text;
    }
    return labels;
}

}  // namespace korvel::controller
