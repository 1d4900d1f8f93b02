// The operating modes of Dovrel: what is at the far end of the transceiver port and which
// parser reads it. `modeCode` is kept as decimal text; these helpers read it as a number
// (anything that is not 1 to 11 is "no mode").
#pragma once

#include <string>

#include "text/basic_text.h"

namespace dovrel::mode {

inline constexpr int none = 0;
inline constexpr int dx4WinKenwood = 1;
inline constexpr int kenwood = 2;
inline constexpr int trxManager = 3;
inline constexpr int dx4WinFt2000 = 4;
inline constexpr int ft2000 = 5;
inline constexpr int icom7000 = 6;
inline constexpr int dx4WinIcom7000 = 7;
inline constexpr int icom7800 = 8;
inline constexpr int dx4WinIcom7800 = 9;
inline constexpr int ucxLog = 10;
inline constexpr int antennaCommands = 11;

inline int number(const std::string& modeCode) {
    return static_cast<int>(korvel::text::numberValue(modeCode));
}
// CI-V modes read binary frames: no NUL discarding, their own framing and decoder.
inline bool isCiv(int m) {
    return m >= icom7000 && m <= dx4WinIcom7800;
}
inline bool isPolledCiv(int m) {
    return m == icom7000 || m == icom7800;
}
inline bool isKenwoodFamily(int m) {
    return m == dx4WinKenwood || m == kenwood;
}
inline bool isYaesuFamily(int m) {
    return m == dx4WinFt2000 || m == ft2000 || m == ucxLog;
}

}  // namespace dovrel::mode
