// Reading and writing the main window's values in the settings store (application "Korvel",
// section "Settings"). A value that cannot be read as its type counts as absent.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "shell/frm_alpha.h"
#include "text/basic_text.h"

namespace korvel::controller {

namespace {
const std::string application = "Korvel";
const std::string section = "Settings";
// A stored coordinate beyond this many twips (far beyond any screen) is not a window position;
// it would overflow the window's pixel and right-edge arithmetic.
constexpr double storedGeometryLimit = 1'000'000;
}  // namespace

std::string frmAlpha::setting(const std::string& key, const std::string& fallback) const {
    return services_.store.get(application, section, key, fallback);
}

void frmAlpha::saveSetting(const std::string& key, const std::string& value) {
    services_.store.save(application, section, key, value);
}

std::int16_t frmAlpha::settingInt16(const std::string& key, std::int16_t fallback) const {
    return text::toInt16(setting(key, text::decimal(fallback))).value_or(fallback);
}

double frmAlpha::settingSingle(const std::string& key, double fallback) const {
    const std::string value = text::trim(setting(key, ""));
    if (value.empty())
        return fallback;
    char* end = nullptr;
    const double number = std::strtod(value.c_str(), &end);
    if (end != value.c_str() + value.size() || !std::isfinite(number) ||
        std::fabs(number) > storedGeometryLimit)
        return fallback;
    return static_cast<float>(number);
}

std::string geometryText(double twips) {
    if (twips == std::floor(twips))
        return text::decimal(static_cast<long long>(twips));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", twips);
    return buffer;
}

}  // namespace korvel::controller
