// The serving half of linkpeer: one topic whose items are created from "item=value" texts (the
// command line, then lines of standard input) and all take pokes. Every execute and poke that
// arrives is reported as one line ("execute <command>", "poke <item>=<value>"). linkpeer's
// main feeds it; tests drive it over the in-memory transport.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "link/source.h"

namespace korvel::linkpeer {

class PeerServer {
  public:
    PeerServer(link::Transport& transport, const link::Address& address);
    // "item=value": sets the item (creating it when new). False for a text without '=' or
    // with an empty item name.
    bool setFromText(const std::string& assignment);
    link::Failure start() { return source_.start(); }
    const link::ItemLabel* item(const std::string& name) const;

    // One report line per execute or poke received.
    std::function<void(const std::string& line)> report;

  private:
    link::Source source_;
    std::map<std::string, std::unique_ptr<link::ItemLabel>> items_;
};

// Values travel on one line: newline, carriage return and backslash are written as \n, \r, \\.
std::string escapeLine(const std::string& text);

}  // namespace korvel::linkpeer
