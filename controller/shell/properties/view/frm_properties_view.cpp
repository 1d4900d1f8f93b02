/*
 * Builds the Qt dialog for frmProperties by binding each of its controls, and those of its device
 * chooser, to a widget; a frame is bound first and the widget it returns becomes the parent of the
 * controls placed inside it. The view keeps no settings of its own: closing the dialog by its
 * title bar or Escape is routed to cmdCancel_Click. The QDialog is deleted with this object, and
 * screenSizeTwips gives the primary screen's size for centring in Form_Load.
 */
#include "shell/properties/view/frm_properties_view.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QScreen>

#include "shell/properties/frm_properties.h"
#include "view/qt_text.h"

namespace korvel::controller {

// The dialog is made with the owner as its Qt parent, yet this object deletes it in its
// destructor.
FrmPropertiesView::FrmPropertiesView(frmProperties& dialog, QWidget* owner)
    : dialog_(new QDialog(owner)) {
    dialog_->setWindowModality(Qt::ApplicationModal);
    binder_.bind(dialog.lblPort, dialog_);
    binder_.bind(dialog.cboPort, dialog_);
    binder_.bind(dialog.List1, dialog_);
    // bind returns the widget it made, so the speed box is placed inside the frame's group box;
    // reordering a frame after its contents would leave the children without their parent.
    QWidget* speed = binder_.bind(dialog.fraSpeed, dialog_);
    binder_.bind(dialog.cboSpeed, speed);
    QWidget* format = binder_.bind(dialog.fraFormat, dialog_);
    binder_.bind(dialog.lblDataBits, format);
    binder_.bind(dialog.cboDataBits, format);
    binder_.bind(dialog.lblParity, format);
    binder_.bind(dialog.cboParity, format);
    binder_.bind(dialog.lblStopBits, format);
    binder_.bind(dialog.cboStopBits, format);
    QWidget* flow = binder_.bind(dialog.fraFlow, dialog_);
    for (auto& option : dialog.optFlow)
        binder_.bind(option, flow);
    QWidget* echo = binder_.bind(dialog.fraEcho, dialog_);
    for (auto& option : dialog.optEcho1)
        binder_.bind(option, echo);
    QWidget* devices = binder_.bind(dialog.deviceChooser.fraDevices, dialog_);
    binder_.bind(dialog.deviceChooser.lstDevices, devices);
    binder_.bind(dialog.deviceChooser.lblMapPort, devices);
    binder_.bind(dialog.deviceChooser.cboMapPort, devices);
    binder_.bind(dialog.deviceChooser.cmdMapPort, devices);
    binder_.bind(dialog.deviceChooser.lblNetworkLine, devices);
    binder_.bind(dialog.deviceChooser.txtNetworkLine, devices);
    binder_.bind(dialog.deviceChooser.lblLineNote, devices);
    binder_.bind(dialog.cmdOK, dialog_);
    binder_.bind(dialog.cmdCancel, dialog_);
    binder_.bindWindow(dialog.Me, dialog_);
    // Closed by the title bar or Escape while the logic still shows it: that is Cancel.
    QObject::connect(dialog_, &QDialog::finished, dialog_, [&dialog] {
        // After OK or Cancel the logic has already hidden Me, so finished then does nothing and
        // Cancel never runs twice.
        if (dialog.Me.visible())
            dialog.cmdCancel_Click();
    });
}

FrmPropertiesView::~FrmPropertiesView() {
    delete dialog_;
}

QSizeF FrmPropertiesView::screenSizeTwips() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen the result is a default QSizeF, whose width and height are negative
    // (invalid).
    if (!screen)
        return {};
    const QSize size = screen->geometry().size();
    // The screen geometry is in pixels; view::twips converts each side for the twips-based layout.
    return {view::twips(size.width()), view::twips(size.height())};
}

}  // namespace korvel::controller
