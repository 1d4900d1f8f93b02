#include "shell/view/korvel_program.h"

namespace korvel::controller {

KorvelProgram::KorvelProgram()
    : shell_(desktop_),
      form_(frmAlphaServices{clock_, port_, store_, messages_, shell_, faultViewer_, meterPanel_}),
      about_(shell_, messages_) {}

KorvelProgram::~KorvelProgram() {
    title_.onClose = nullptr;
    aboutView_.reset();
    view_.reset();
}

void KorvelProgram::start() {
    // Another Korvel may own the title already: this one then runs without it.
    title_.claim("Korvel");
    title_.onClose = [this] { form_.Form_Unload(); };
    form_.Form_Load();
    view_ = std::make_unique<FrmAlphaView>(form_);
    aboutView_ = std::make_unique<FrmAboutView>(about_, view_->widget());
    messages_.setParent(view_->widget());
    form_.showAbout = [this] { about_.Me.show(); };
    form_.Me.show();
}

}  // namespace korvel::controller
