// CI-V frames the tests of Dovrel's CI-V modes send and expect, built from bytes as they pass
// on the bus: the frequency request of each radio (which the bus echoes) and the radio's
// answer for 14 195 000 Hz (IC-7000) and 1 830 000 Hz (IC-7800).
#pragma once

#include <initializer_list>
#include <string>

namespace dovrel::test_frames {

inline std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

inline const std::string ic7000Request = bytes({0xFE, 0xFE, 0x70, 0xE0, 0x03, 0xFD});
inline const std::string ic7000Answer =
    bytes({0xFE, 0xFE, 0xE0, 0x70, 0x03, 0x00, 0x50, 0x19, 0x14, 0x00, 0xFD});
inline const std::string ic7800Request = bytes({0xFE, 0xFE, 0x6A, 0xE0, 0x03, 0xFD});
inline const std::string ic7800Answer =
    bytes({0xFE, 0xFE, 0xE0, 0x6A, 0x03, 0x00, 0x00, 0x83, 0x01, 0x00, 0xFD});

}  // namespace dovrel::test_frames
