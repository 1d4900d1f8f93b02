// Dovrel.ini in the configuration folder: sections, keys and defaults of the server's private
// profile, read with integer reads with defaults and text reads of at most 15 characters.
// Used by frm_Dovrel (start-up, mode changes, exit) and frm_ComProp (port settings).
#pragma once

#include <string>

#include "settings/profile_file.h"

namespace dovrel::ini {

inline constexpr const char* position = "Position";
inline constexpr const char* commPort = "CommPort_2";
inline constexpr const char* modeSection = "Mode";

inline constexpr const char* formLeft = "FormLeft";
inline constexpr const char* formTop = "FormTop";
inline constexpr const char* formWidth = "FormWidth";
inline constexpr const char* formHeight = "FormHeight";
inline constexpr const char* formVisible = "FormVisible";
inline constexpr const char* settings2 = "Settings2";
inline constexpr const char* port2 = "Port2";
inline constexpr const char* handshaking2 = "Handshaking2";
inline constexpr const char* echo2 = "Echo2";
inline constexpr const char* trxComm = "TRXComm";
// [Mode]: the radio's CI-V address in place of the mode's (two hexadecimal digits), and
// whether the radio reports its changes by itself (0 or 1).
inline constexpr const char* civAddress = "CivAddress";
inline constexpr const char* radioReports = "RadioReports";

// $XDG_CONFIG_HOME/korvel/Dovrel.ini
std::string defaultPath();

}  // namespace dovrel::ini
