#include "meter/view/frm_gpio_view.h"

#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>

#include "meter/frm_gpio.h"
#include "meter/view/meter_bar_widget.h"
#include "view/twips_scale.h"

namespace korvel::controller {

FrmGpioView::FrmGpioView(frmGPIO& panel) : window_(new view::WindowWidget(panel.Me)) {
    QWidget* client = window_->client();
    QFont scaleFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The scale's tick marks are spaced by blanks: the font grows with the window's scale so
    // they keep their place under the bar.
    scaleFont.setPointSizeF(7.0 * ui::twipsPerPixel / view::twipsPerPixel());
    for (std::size_t i = 0; i < panel.Frame1.size(); ++i) {
        QWidget* frame = binder_.bind(panel.Frame1[i], client);
        binder_.bind(panel.lblCaption[i], frame);
        new MeterBarWidget(panel.Bar[i], frame);
        QLabel* scale = binder_.bind(panel.lblScale[i], frame);
        scale->setFont(scaleFont);
        scale->setWordWrap(false);
    }
    binder_.bind(panel.Command1, client);
    binder_.bindMenus({&panel.mnu_Ende}, window_->menuBar());
    binder_.bindWindow(panel.Me, window_);
}

FrmGpioView::~FrmGpioView() {
    delete window_;
}

}  // namespace korvel::controller
