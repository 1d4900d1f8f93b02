// The link, desktop and client services of Korvel's main window for tests that do not follow
// a frequency server: an in-memory bus nobody else is on, a desktop that records, and clients
// that do nothing. Used by the tests, fuzz targets and benchmarks of the amplifier side.
#pragma once

#include "desktop/desktop.h"
#include "following/transceiver_clients.h"
#include "link/memory_transport.h"

namespace korvel::controller {

struct FollowingDoubles {
    link::MemoryBus bus;
    link::MemoryTransport link{bus};
    desktop::FakeDesktop desktop;
    TransceiverClients clients;
};

}  // namespace korvel::controller
