// Failures of link calls: what went wrong, as a kind a caller can branch on and a description
// an operator can read. Link calls report failures by value; nothing throws.
#pragma once

#include <optional>
#include <string>

namespace korvel::link {

enum class ErrorKind {
    NoSource,    // no program answers under the application name (or the topic is unknown)
    NoSuchItem,  // the topic does not offer the item (or the item takes no pokes)
    NotOpen,     // the client link is not open (mode 0, or its source went away)
    BadTopic,    // the link topic is not "application|topic"
    BadMode,     // a link mode other than 0, 1 and 3
    NameTaken,   // a source cannot own its application name: another program has it
    Transport,   // anything else the transport reports (a timeout, a broken bus)
};

struct Error {
    ErrorKind kind;
    std::string description;
};

// Nothing on success.
using Failure = std::optional<Error>;

}  // namespace korvel::link
