/*
 * Builds the Qt window for the fault viewer: it binds Label1 (made bold), Label2 and the result
 * grid FlexGrid2 into the window's client area, hangs the close entry on the menu bar, then binds
 * the window itself; the code table and work boxes get no widget.
 */
#include "faults/view/frm_fault_code_view.h"

#include <QFont>
#include <QLabel>
#include <QMenuBar>
#include <QTableWidget>

#include "faults/frm_fault_code.h"

namespace korvel::controller {

FrmFaultCodeView::FrmFaultCodeView(frmFaultCode& viewer)
    : window_(new view::WindowWidget(viewer.Me)) {
    QWidget* client = window_->client();
    QLabel* heading = binder_.bind(viewer.Label1, client);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    binder_.bind(viewer.Label2, client);
    // Word wrap lets long fault causes show in full; without selection the grid stays read-only to
    // the eye.
    QTableWidget* grid = binder_.bind(viewer.FlexGrid2, client);
    grid->setWordWrap(true);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    binder_.bindMenus({&viewer.mnu_close}, window_->menuBar());
    binder_.bindWindow(viewer.Me, window_);
}

FrmFaultCodeView::~FrmFaultCodeView() {
    // The view owns the window widget it made in the constructor.
    delete window_;
}

}  // namespace korvel::controller
