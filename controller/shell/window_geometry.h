// Window positions and sizes kept in Korvel's settings store (application "Korvel", section
// "Settings"), in twips, written as the text of the number. The main window reads and writes
// its own keys with storedSingle and twipsText; the fault viewer and the meter panel restore
// their four keys at load and save them when they close.
#pragma once

#include <string>

#include "controls/window.h"
#include "settings/settings_store.h"

namespace korvel::controller {

struct WindowGeometryKeys {
    std::string left, top, width, height;
};

struct WindowGeometryDefaults {
    double left, top, width, height;
};

// A stored single-precision number; an empty or unreadable value gives the fallback.
double storedSingle(const SettingsStore& store, const std::string& key, double fallback);
// The text form of a coordinate: whole numbers without a fraction ("2000"), others as needed.
std::string twipsText(double twips);

void restoreWindowGeometry(ui::Window& window, const SettingsStore& store,
                           const WindowGeometryKeys& keys, const WindowGeometryDefaults& defaults);
// Saves the geometry unless the window is minimized.
void saveWindowGeometry(const ui::Window& window, SettingsStore& store,
                        const WindowGeometryKeys& keys);

}  // namespace korvel::controller
