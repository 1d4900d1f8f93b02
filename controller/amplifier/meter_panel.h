// What the main window asks of the meter panel: the raw five characters of a meter line, show
// and hide, the start of metering when the port opens, and unload at shutdown. Called by the
// reply parser, the port routines, start-up, the "Meterpanel" menu entry and shutdown. Until
// the panel is built, NoMeterPanel does nothing.
#pragma once

#include <string>

namespace korvel::controller {

class MeterPanel {
  public:
    virtual ~MeterPanel() = default;
    // The five coded readings that followed "RM" (creates the panel hidden when needed).
    virtual void setRawValue(const std::string& readings) { (void)readings; }
    virtual void show() {}
    virtual void hide() {}
    // Arms the timer that sends the metering start commands.
    virtual void enableStartTimer() {}
    virtual void unload() {}
};

class NoMeterPanel : public MeterPanel {};

}  // namespace korvel::controller
