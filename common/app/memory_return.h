// Large blocks go back to the system when they are freed. By default the C library raises its
// threshold for serving an allocation from its own mapping each time such a block is freed, so
// after one hostile text of megabytes (a link peer's change, which the bus decodes whole
// before the link refuses it) the next ones are served from the heap and stay resident.
// ProgramStart calls this first in every program.
#pragma once

#include <cstddef>

namespace korvel::app {

// Blocks of this size and more are mapped on their own and unmapped when freed.
inline constexpr std::size_t largeBlockBytes = 128 * 1024;

void keepLargeBlocksReturnable();

}  // namespace korvel::app
