/*
 * Builds the meter panel's Qt window from the panel's controls and binds them: each frame gets its
 * caption, a bar widget and a scale widget, then come the button, the menu and the window.
 */
#include "meter/view/frm_gpio_view.h"

#include <QGroupBox>
#include <QMenuBar>

#include "meter/frm_gpio.h"
#include "meter/view/meter_bar_widget.h"
#include "meter/view/meter_scale_widget.h"

namespace korvel::controller {

FrmGpioView::FrmGpioView(frmGPIO& panel) : window_(new view::WindowWidget(panel.Me)) {
    QWidget* client = window_->client();
    for (std::size_t i = 0; i < panel.Frame1.size(); ++i) {
        QWidget* frame = binder_.bind(panel.Frame1[i], client);
        binder_.bind(panel.lblCaption[i], frame);
        // The bar widget is made before its scale widget because the scale places its ticks from
        // the bar's segment ends; both are children of the frame, so Qt deletes them with it.
        auto* bar = new MeterBarWidget(panel.Bar[i], frame);
        new MeterScaleWidget(panel.lblScale[i], panel.Scale[i], *bar, frame);
    }
    binder_.bind(panel.Command1, client);
    binder_.bindMenus({&panel.mnu_Ende}, window_->menuBar());
    binder_.bindWindow(panel.Me, window_);
}

FrmGpioView::~FrmGpioView() {
    delete window_;
}

}  // namespace korvel::controller
