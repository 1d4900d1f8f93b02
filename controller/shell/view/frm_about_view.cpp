/*
 * Creates a window-modal about dialog over its owner, with the title six points larger and bold;
 * when the dialog finishes, the logic's window is hidden.
 */
#include "shell/view/frm_about_view.h"

#include <QFont>
#include <QLabel>

#include "shell/frm_about.h"

namespace korvel::controller {

FrmAboutView::FrmAboutView(frmAbout& about, QWidget* owner) : dialog_(new QDialog(owner)) {
    dialog_->setWindowModality(Qt::WindowModal);
    QLabel* title = binder_.bind(about.lblTitle, dialog_);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    binder_.bind(about.lblVersion, dialog_);
    binder_.bind(about.lblDisclaimer, dialog_);
    binder_.bind(about.cmdOK, dialog_);
    binder_.bind(about.cmdSysInfo, dialog_);
    binder_.bindWindow(about.Me, dialog_);
    // Closed by the title bar or Escape: the logic learns it is hidden.
    QObject::connect(dialog_, &QDialog::finished, dialog_, [&about] { about.Me.hide(); });
}

// The dialog has the owner as its Qt parent, yet this object deletes it.
FrmAboutView::~FrmAboutView() {
    delete dialog_;
}

}  // namespace korvel::controller
