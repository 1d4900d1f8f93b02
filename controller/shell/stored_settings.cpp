// Reading and writing the main window's values in the settings store (application "Korvel",
// section "Settings"). A value that cannot be read as its type counts as absent.

#include "shell/frm_alpha.h"
#include "shell/window_geometry.h"
#include "text/basic_text.h"

namespace korvel::controller {

namespace {
const std::string application = "Korvel";
const std::string section = "Settings";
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
    return storedSingle(services_.store, key, fallback);
}

}  // namespace korvel::controller
