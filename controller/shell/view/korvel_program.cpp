#include "shell/view/korvel_program.h"

#include <QLocale>
#include <QPixmapCache>

#include "settings/config_paths.h"

namespace korvel::controller {

namespace {

// The widget style keeps a picture of each button face for every palette it was drawn with, and
// every change of a button's colour (the go button, the band and segment buttons, the poll
// lamp while following) makes a new palette: the pictures of the old ones are never drawn
// again. Qt's default cache of 10 MiB made Korvel grow by some 230 KiB a minute for 45 minutes;
// this much keeps the pictures in use and lets the stale ones go first.
constexpr int pictureCacheKiB = 1024;

// The separators of the desktop's number format, as one character each (a separator outside
// Latin-1 is shown as a blank).
NumberFormat userNumberFormat() {
    const QLocale locale = QLocale::system();
    const auto single = [](const QString& text, char fallback) {
        return text.size() == 1 && text.front().unicode() <= 0xFF
                   ? static_cast<char>(text.front().unicode())
                   : fallback;
    };
    return NumberFormat{single(locale.decimalPoint(), '.'), single(locale.groupSeparator(), ' ')};
}

}  // namespace

KorvelProgram::KorvelProgram()
    : shell_(desktop_),
      // A request waits at most a quarter second and commands are not awaited, so a server
      // that hangs never stalls the amplifier's port, the timers or the window.
      link_(QDBusConnection::sessionBus(), 250, link::DBusTransport::Commands::SentWithoutWaiting),
      clients_(clock_, link_, messages_, form_, userNumberFormat()),
      faultViewer_(store_, messages_, paths::dataFolder()),
      meterPanel_(clock_, store_, amplifierCommands_),
      form_(frmAlphaServices{clock_, port_, store_, messages_, shell_, faultViewer_, meterPanel_,
                             link_, desktop_, clients_}),
      about_(shell_, messages_),
      serialSettings_(port_, store_, messages_, serialSettingsHost_, devices_) {
    store_.onProblem = [this](const std::string& problem) { problems_.report(problem); };
}

KorvelProgram::~KorvelProgram() {
    title_.onClose = nullptr;
    form_.showSerialSettings = nullptr;
    serialSettingsView_.reset();
    meterView_.reset();
    faultView_.reset();
    aboutView_.reset();
    view_.reset();
}

void KorvelProgram::start() {
    QPixmapCache::setCacheLimit(pictureCacheKiB);
    // Another Korvel may own the title already: this one then runs without it.
    title_.claim("Korvel");
    title_.onClose = [this] { form_.Form_Unload(); };
    form_.Form_Load();
    view_ = std::make_unique<FrmAlphaView>(form_);
    aboutView_ = std::make_unique<FrmAboutView>(about_, view_->widget());
    messages_.setParent(view_->widget());
    form_.showAbout = [this] { about_.Me.show(); };
    faultView_ = std::make_unique<FrmFaultCodeView>(faultViewer_);
    meterView_ = std::make_unique<FrmGpioView>(meterPanel_);
    serialSettingsView_ = std::make_unique<FrmPropertiesView>(serialSettings_, view_->widget());
    form_.showSerialSettings = [this] {
        const QSizeF screen = FrmPropertiesView::screenSizeTwips();
        serialSettings_.Form_Load(screen.width(), screen.height());
        serialSettings_.Me.show();
    };
    form_.Me.show();
}

}  // namespace korvel::controller
