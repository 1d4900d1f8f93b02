// A secondary window's position and size kept in Korvel's settings store (application
// "Korvel", section "Settings") under four keys, in twips, written as the text of the number.
// The fault viewer and the meter panel restore theirs at load and save them when they close.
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
