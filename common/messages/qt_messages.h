// Message boxes of the running programs: a QMessageBox opened without a nested event loop,
// deleted when closed, so the program keeps working while it is shown.
#pragma once

#include <QWidget>

#include "messages/messages.h"

namespace korvel {

class QtMessages : public Messages {
  public:
    // Boxes are parented to `parent` when given (they stay on top of that window).
    explicit QtMessages(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    void show(const std::string& text, const std::string& title, int style,
              std::function<void(Answer)> onAnswer = {}) override;
    void beep() override;

  private:
    QWidget* parent_;
};

}  // namespace korvel
