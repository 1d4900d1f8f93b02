// What the main window asks of the fault-log viewer: load it hidden, hand it a received log
// line, decode it and show it, and unload it at shutdown. The reply parser and the start-up
// and shutdown sequences call it. Until the viewer is built, NoFaultViewer does nothing.
#pragma once

#include <string>

namespace korvel::controller {

class FaultViewer {
  public:
    virtual ~FaultViewer() = default;
    // Loaded at start-up (shown and hidden at once).
    virtual void load() {}
    // The fault-log line, without its CR LF.
    virtual void setInput(const std::string& line) { (void)line; }
    virtual void decode() {}
    virtual void setVisible(bool visible) { (void)visible; }
    virtual void unload() {}
};

class NoFaultViewer : public FaultViewer {};

}  // namespace korvel::controller
