/*
 * Keeps one ItemLabel per item name in items_ and registers each new one with source_, which
 * serves it over the transport. Execute and poke callbacks from source_ become single report
 * lines, with their text passed through escapeLine. setFromText splits its text at the first '=',
 * so "a=b=c" gives item "a" the value "b=c".
 */
#include "peer_server.h"

namespace korvel::linkpeer {

std::string escapeLine(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\\') {
            out += "\\\\";
        } else {
            out += c;
        }
    }
    return out;
}

PeerServer::PeerServer(link::Transport& transport, const link::Address& address)
    : source_(transport, address.application, address.topic) {
    source_.onExecute = [this](const std::string& command) {
        if (report)
            report("execute " + escapeLine(command));
    };
    source_.onPoke = [this](const std::string& name) {
        if (report)
            report("poke " + escapeLine(name) + "=" + escapeLine(items_.at(name)->text()));
    };
}

bool PeerServer::setFromText(const std::string& assignment) {
    const auto equals = assignment.find('=');
    if (equals == std::string::npos || equals == 0)
        return false;
    const std::string name = assignment.substr(0, equals);
    // operator[] inserts an empty unique_ptr for an unknown name, so the null check below decides
    // whether the item is new; std::map nodes do not move, so the label handed to source_ keeps
    // its address.
    auto& label = items_[name];
    if (!label) {
        label = std::make_unique<link::ItemLabel>(name);
        source_.addItem(*label, true);
    }
    // The value may be empty: "a=" sets item "a" to an empty text.
    label->setText(assignment.substr(equals + 1));
    return true;
}

const link::ItemLabel* PeerServer::item(const std::string& name) const {
    auto it = items_.find(name);
    return it == items_.end() ? nullptr : it->second.get();
}

}  // namespace korvel::linkpeer
