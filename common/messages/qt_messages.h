// Message boxes of the running programs: a QMessageBox opened without a nested event loop,
// deleted when closed, so the program keeps working while it is shown. A message whose title
// and text are already on screen is not opened a second time (a failure that repeats on every
// timer tick shows one box, raised again, not a pile of them). The text is plain text, and
// each message shown is also written as one line to standard error, the program's log.
#pragma once

#include <QPointer>
#include <QWidget>
#include <map>
#include <string>
#include <utility>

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
    void log(const std::string& text) override;

    // Number of boxes on screen.
    std::size_t openCount() const;

  private:
    QWidget* parent_;
    std::map<std::pair<std::string, std::string>, QPointer<QWidget>> open_;
};

}  // namespace korvel
