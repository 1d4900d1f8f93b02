/*
 * Logs each reported problem as a warning, shows it, and keeps it with a flag its answer handler
 * sets; after the event loop, the problems still unanswered are joined into one box that closes
 * itself.
 */
#include "messages/problem_report.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>
#include <iostream>

#include "log/log.h"

namespace korvel {

void ProblemReport::report(const std::string& problem) {
    log::write(log::Level::Warning, program_ + ": " + problem);
    // The index is taken before the push so the handler marks this entry; it stays valid because
    // entries are only ever appended.
    const std::size_t index = problems_.size();
    problems_.push_back({problem, false});
    messages_.show(problem, program_, style::exclamation,
                   [this, index](Answer) { problems_[index].answered = true; });
}

void ProblemReport::showUnansweredBeforeExit(int seconds) {
    std::string text;
    for (const Entry& entry : problems_)
        if (!entry.answered)
            text += (text.empty() ? "" : "\n\n") + entry.text;
    const QString platform = QGuiApplication::platformName();
    if (text.empty() || platform == QLatin1String("offscreen") ||
        platform == QLatin1String("minimal"))
        return;
    QMessageBox box(QMessageBox::Warning, QString::fromStdString(program_),
                    QString::fromStdString(text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    QTimer::singleShot(seconds * 1000, &box, [&box] { box.accept(); });
    box.exec();
}

}  // namespace korvel
