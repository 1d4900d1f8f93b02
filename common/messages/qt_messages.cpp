/*
 * Shows each message as a non-modal QMessageBox deleted on close, keyed by title and text in
 * open_, so a repeat raises the box already on screen instead of opening another. Each new message
 * is logged as one warning line, and the clicked button is mapped back to an Answer for the
 * handler.
 */
#include "messages/qt_messages.h"

#include "log/log.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <iostream>

namespace korvel {

void QtMessages::show(const std::string& text, const std::string& title, int style,
                      std::function<void(Answer)> onAnswer) {
    // A QPointer turns null once WA_DeleteOnClose has deleted a closed box; dropping those entries
    // first lets the same title and text open a fresh box.
    std::erase_if(open_, [](const auto& entry) { return entry.second.isNull(); });
    const auto key = std::make_pair(title, text);
    auto found = open_.find(key);
    // A repeat returns here before logging, so a failure repeating on every tick writes one log
    // line per box, not one per call.
    if (found != open_.end() && found->second) {
        found->second->raise();
        found->second->activateWindow();
        return;
    }
    // Each message also goes to the program's log (standard error), one line, so what a
    // station was told is there when nobody was at the screen.
    std::string line = text;
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::replace(line.begin(), line.end(), '\r', ' ');
    log::write(log::Level::Warning, QCoreApplication::applicationName().toStdString() +
                                        ": message \"" + title + "\": " + line);
    auto* box = new QMessageBox(parent_);
    open_[key] = box;
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    // A message often quotes outside text (a device's reply, a file name): never markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(QString::fromUtf8(text.c_str()));
    box->setWindowTitle(QString::fromUtf8(title.c_str()));
    // The high nibble picks the icon and the low nibble the buttons: 54 is 48 + 6, an exclamation
    // icon with Cancel, Try Again and Continue; 16 and 48 have low nibble 0 and get OK.
    const int icon = style & 0xF0;
    box->setIcon(icon == style::critical      ? QMessageBox::Critical
                 : icon == style::exclamation ? QMessageBox::Warning
                 : icon == style::information ? QMessageBox::Information
                                              : QMessageBox::NoIcon);
    std::vector<std::pair<QAbstractButton*, Answer>> buttons;
    if ((style & 0x0F) == 6) {
        buttons.emplace_back(box->addButton(QMessageBox::Cancel), Answer::Cancel);
        buttons.emplace_back(box->addButton(QObject::tr("&Try Again"), QMessageBox::AcceptRole),
                             Answer::TryAgain);
        buttons.emplace_back(box->addButton(QObject::tr("&Continue"), QMessageBox::AcceptRole),
                             Answer::Continue);
    } else {
        buttons.emplace_back(box->addButton(QMessageBox::Ok), Answer::Ok);
    }
    // The box is the connection's context, so the lambda, with its copies of the button list and
    // handler, goes when the box is deleted.
    QObject::connect(box, &QMessageBox::buttonClicked, box,
                     [buttons, onAnswer](QAbstractButton* clicked) {
                         if (!onAnswer)
                             return;
                         for (const auto& [button, answer] : buttons)
                             if (button == clicked)
                                 onAnswer(answer);
                     });
    box->show();
}

void QtMessages::log(const std::string& text) {
    std::string line = text;
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::replace(line.begin(), line.end(), '\r', ' ');
    log::write(log::Level::Info, QCoreApplication::applicationName().toStdString() + ": " + line);
}

void QtMessages::beep() {
    QApplication::beep();
}

// Closed boxes stay in open_ as null pointers until the next show, so only live ones are counted.
std::size_t QtMessages::openCount() const {
    std::size_t count = 0;
    for (const auto& [key, box] : open_)
        count += box ? 1 : 0;
    return count;
}

}  // namespace korvel
