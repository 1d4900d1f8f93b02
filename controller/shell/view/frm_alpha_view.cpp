/*
 * Builds the main window's Qt widgets from frmAlpha's controls: a WindowWidget for Me, the control
 * and communication panels inside frm2, the status bar and the menus. Each frame is bound before
 * its contents, and the widget it returns becomes their parent. It also installs form.setFocus,
 * which focuses the widget recorded for a control in widgets_. Only Term1 and Term are recorded,
 * so asking to focus any other control does nothing.
 */
#include "shell/view/frm_alpha_view.h"

#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>

#include "shell/frm_alpha.h"

namespace korvel::controller {

FrmAlphaView::FrmAlphaView(frmAlpha& form, QObject* parent)
    : QObject(parent), form_(form), window_(new view::WindowWidget(form.Me)) {
    QWidget* client = window_->client();
    QWidget* frm2 = binder_.bind(form.frm2, client);
    bindControlPanel(frm2);
    bindCommunicationPanel(frm2);
    binder_.bind(form.Label2, frm2);
    binder_.bind(form.Text2, frm2);
    binder_.bind(form.sbrStatus, window_);
    binder_.bindMenus(form.menuBar(), window_->menuBar());
    binder_.bindWindow(form.Me, window_);

    // The callback captures this, which is why the destructor clears it before deleting the
    // window.
    form.setFocus = [this](ui::Control& control) {
        auto found = widgets_.find(&control);
        if (found != widgets_.end())
            found->second->setFocus();
    };
}

FrmAlphaView::~FrmAlphaView() {
    form_.setFocus = nullptr;
    delete window_;
}

void FrmAlphaView::bindControlPanel(QWidget* frm2) {
    frmAlpha& f = form_;
    QWidget* frame5 = binder_.bind(f.Frame5, frm2);
    QTableWidget* grid = binder_.bind(f.flex1, frame5);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lowering the minimum section size lets Qt keep rows as low as the grid's own row height.
    grid->verticalHeader()->setMinimumSectionSize(1);  // rows as high as the grid says
    QFont small = grid->font();
    // The grid text is drawn at 90 percent of the default point size.
    small.setPointSizeF(small.pointSizeF() * 0.9);
    grid->setFont(small);
    QWidget* frame10 = binder_.bind(f.Frame10, frame5);
    frame10->setStyleSheet("QGroupBox { border: none; }");
    // Only the even indices 0, 2, 4 and 6 of Command1 get a widget, each in bold.
    for (int i = 0; i <= 6; i += 2) {
        QPushButton* button = binder_.bind(f.Command1[static_cast<std::size_t>(i)], frame10);
        QFont bold = button->font();
        bold.setBold(true);
        button->setFont(bold);
    }
    binder_.bind(f.Picture3, frame10);

    QWidget* frame11 = binder_.bind(f.Frame11, frame10);
    for (auto& band : f.Command10)
        binder_.bind(band, frame11);
    for (auto& segment : f.Command11)
        binder_.bind(segment, frame11);
    for (auto& label : f.Label21)
        binder_.bind(label, frame11);

    QWidget* tune = binder_.bind(f.Frame7[0], frame10);
    QWidget* load = binder_.bind(f.Frame7[1], frame10);
    binder_.bind(f.Command4[0], tune);
    binder_.bind(f.Command4[1], tune);
    binder_.bind(f.Command4[2], load);
    binder_.bind(f.Command4[3], load);
    binder_.bind(f.Command7, frame10);
    binder_.bind(f.Command6, frame10);

    QWidget* frame9 = binder_.bind(f.Frame9, frame10);
    binder_.bind(f.lbl4, frame9);
    binder_.bind(f.lbl5, frame9);
    QWidget* frame8 = binder_.bind(f.Frame8, frame10);
    binder_.bind(f.Label5, frame8);
    QWidget* frame50 = binder_.bind(f.Frame50, frame10);
    binder_.bind(f.Command50, frame50);
    binder_.bind(f.Text50, frame50);
    QWidget* frame4 = binder_.bind(f.Frame4, frame10);
    binder_.bind(f.Command2, frame4);
}

void FrmAlphaView::bindCommunicationPanel(QWidget* frm2) {
    frmAlpha& f = form_;
    QWidget* frame6 = binder_.bind(f.Frame6, frm2);
    binder_.bind(f.Label1, frame6);
    // Recorded so that form.setFocus can reach this widget; Term on the next lines is recorded the
    // same way.
    widgets_[&f.Term1] = binder_.bind(f.Term1, frame6);
    binder_.bind(f.Label4, frame6);
    widgets_[&f.Term] = binder_.bind(f.Term, frame6);
    binder_.bind(f.Command3, frame6);
    binder_.bind(f.cmd13, frame6);
    binder_.bind(f.cmd14, frame6);
    binder_.bind(f.Command5, frame6);
}

}  // namespace korvel::controller
