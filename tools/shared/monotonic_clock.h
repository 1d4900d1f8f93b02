// The clock of the timestamps the simulators and linkpeer print when asked (--timestamps):
// CLOCK_MONOTONIC in microseconds, the same for every process on the machine, so the lines of
// rigsim, ampsim and linkpeer can be set side by side to measure the road between them.
#pragma once

#include <time.h>

#include <cstdint>

namespace korvel::tools {

inline std::int64_t monotonicMicroseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1'000'000 + now.tv_nsec / 1000;
}

}  // namespace korvel::tools
