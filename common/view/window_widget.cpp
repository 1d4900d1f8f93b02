#include "view/window_widget.h"

#include <QCloseEvent>

#include "controls/window.h"
#include "view/qt_text.h"

namespace korvel::view {

WindowWidget::WindowWidget(ui::Window& window, QWidget* parent)
    : QMainWindow(parent), window_(window), client_(new QWidget(this)) {
    setCentralWidget(client_);
}

void WindowWidget::report() {
    if (applying_ || !isVisible())
        return;
    // A length whose pixels did not change keeps its twips as they were: a stored position
    // comes back exactly, whatever pixel it rounded to.
    const auto kept = [](double twipsNow, int pixelsNow) {
        return pixels(twipsNow) == pixelsNow ? twipsNow : twips(pixelsNow);
    };
    const QRect frame = frameGeometry();
    window_.movedByUser(kept(window_.left(), frame.x()), kept(window_.top(), frame.y()),
                        kept(window_.width(), width()), kept(window_.height(), height()));
}

void WindowWidget::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    report();
}

void WindowWidget::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    report();
}

void WindowWidget::closeEvent(QCloseEvent* event) {
    // The logic decides: it hides, unloads or refuses; the binder then shows the outcome.
    event->ignore();
    window_.requestClose();
}

void WindowWidget::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || applying_)
        return;
    const auto state = windowState();
    window_.setWindowState(state & Qt::WindowMinimized   ? ui::WindowState::Minimized
                           : state & Qt::WindowMaximized ? ui::WindowState::Maximized
                                                         : ui::WindowState::Normal);
}

// A window its program keeps hidden stays hidden: the program shows it when it means to.
void bringToFront(QWidget* window) {
    if (!window || window->isHidden())
        return;
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
}

}  // namespace korvel::view
