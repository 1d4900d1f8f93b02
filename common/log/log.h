// The suite's log, as the logic layer sees it: a line of text at a level. A program that has
// started its log file (common/app) installs the sink; without one, warnings and errors go to
// standard error as they always did and debug lines go nowhere. The serial port writes its
// traffic here at debug level; the message service writes what it shows and notes.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace korvel::log {

enum class Level { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// `threshold` is the lowest level the sink takes.
void setSink(std::function<void(Level, std::string_view)> sink, Level threshold);
void clearSink();
bool enabled(Level level);
void write(Level level, std::string_view text);

// One read or write of a serial device, with control characters shown as <CR>, <LF> and <hh>.
void serialTraffic(const std::string& device, bool sent, std::string_view bytes);
// The bytes as the traffic line shows them.
std::string visibleBytes(std::string_view bytes);
// A text as a log line holds it: control characters (an outside text may carry a terminal's
// escape sequences) shown as <hh>, so reading the log cannot drive the reader's terminal;
// UTF-8 text stays as it is.
std::string printableText(std::string_view text);

}  // namespace korvel::log
