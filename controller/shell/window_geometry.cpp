/*
 * Stores window coordinates as text in the "Korvel" application's "Settings" section.
 * restoreWindowGeometry reads each of the four keys through storedSingle, and each key that is
 * missing or bad falls back to its own default. saveWindowGeometry writes them back through
 * twipsText.
 */
#include "shell/window_geometry.h"

#include <charconv>
#include <cmath>

#include "text/basic_text.h"

namespace korvel::controller {

namespace {
const std::string application = "Korvel";
const std::string section = "Settings";
// A stored coordinate beyond this many twips (far beyond any screen) is not a window position;
// it would overflow the window's pixel and right-edge arithmetic.
constexpr double storedGeometryLimit = 1'000'000;
}  // namespace

double storedSingle(const SettingsStore& store, const std::string& key, double fallback) {
    const std::string value = text::trim(store.get(application, section, key, ""));
    if (value.empty())
        return fallback;
    // Read and written with "." whatever the user's locale.
    const auto parsed = text::toNumber(value);
    // Unparsable text, infinity, NaN and any magnitude above storedGeometryLimit all give the
    // fallback; for example "1e7" returns the fallback, as an empty value does.
    if (!parsed || !std::isfinite(*parsed) || std::fabs(*parsed) > storedGeometryLimit)
        return fallback;
    // The value is rounded to single precision before it widens back to double, so "0.1" comes
    // back as 0.100000001490116…, not as 0.1.
    return static_cast<float>(*parsed);
}

std::string twipsText(double twips) {
    // Whole values below 1e15 in magnitude print as integers (2000.0 gives "2000"); the bound
    // keeps the cast within long long. Other values, such as 1234.5, take to_chars' shortest form,
    // "1234.5".
    if (twips == std::floor(twips) && std::fabs(twips) < 1e15)
        return text::decimal(static_cast<long long>(twips));
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, twips);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

void restoreWindowGeometry(ui::Window& window, const SettingsStore& store,
                           const WindowGeometryKeys& keys, const WindowGeometryDefaults& defaults) {
    window.setLeft(storedSingle(store, keys.left, defaults.left));
    window.setTop(storedSingle(store, keys.top, defaults.top));
    window.setSize(storedSingle(store, keys.width, defaults.width),
                   storedSingle(store, keys.height, defaults.height));
}

void saveWindowGeometry(const ui::Window& window, SettingsStore& store,
                        const WindowGeometryKeys& keys) {
    // A minimized window writes nothing, and the stored four values stay as they were.
    if (window.windowState() == ui::WindowState::Minimized)
        return;
    store.save(application, section, keys.left, twipsText(window.left()));
    store.save(application, section, keys.top, twipsText(window.top()));
    store.save(application, section, keys.width, twipsText(window.width()));
    store.save(application, section, keys.height, twipsText(window.height()));
}

}  // namespace korvel::controller
