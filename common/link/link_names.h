// Names of the link on the bus: the escaping of an application name or topic into one element
// of a D-Bus name or object path, the bus name of an application, the object path of a topic,
// and the "application|topic" text a client link is set to. Used by both transports, by the
// title service of the desktop and by linkpeer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvel::link {

// Prefix of every bus name the suite owns.
inline constexpr std::string_view busNamePrefix = "korvel.link.";
inline constexpr std::string_view linkInterface = "korvel.Link1";
inline constexpr std::string_view appInterface = "korvel.App1";
inline constexpr std::string_view noSuchItemError = "korvel.Link1.Error.NoSuchItem";

// Every byte outside A-Z a-z 0-9, and a digit in first place, becomes '_' and its two upper-case
// hex digits; the empty text becomes "_". ("CI-V Commander" -> "CI_2DV_20Commander")
std::string escapeName(std::string_view text);
// "korvel.link." + escapeName(application)
std::string busName(std::string_view application);
// "/" + escapeName(topic)
std::string objectPath(std::string_view topic);

// Where a client link points: the application and the topic of "application|topic".
struct Address {
    std::string application;
    std::string topic;
    bool operator==(const Address&) const = default;
    // "application|topic"
    std::string text() const { return application + "|" + topic; }
};
// Splits at the first '|'; nothing when there is no '|' or the application is empty.
std::optional<Address> parseTopic(std::string_view linkTopic);

}  // namespace korvel::link
