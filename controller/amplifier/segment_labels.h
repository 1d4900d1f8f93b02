// The texts of the six segment boundary labels for each band button (0 = 1.8 MHz ... 8 =
// 28 MHz): the edges in MHz with two decimals on every band ("14.00 -" ... "14.50"), each but
// the last followed by a dash. Used by the band buttons and the highlight after a reply.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace korvel::controller {

// Nothing for an index outside 0 to 8.
std::optional<std::array<std::string, 6>> segmentBoundaryLabels(int bandIndex);

}  // namespace korvel::controller
