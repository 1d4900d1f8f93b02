/*
 * Fits a window's client area so that no visible child control is cut by an edge. The event filter
 * watches the client's resizes and queues one fit for after the event, but only while the widget's
 * size still equals the window object's size in pixels, so only sizes the program sets are fitted.
 * fit settles the width first, from the visible direct children, and then the height, from those
 * that start left of that width. It resizes the whole widget by the difference, which keeps the
 * menu and status bars.
 */
#include "view/whole_controls.h"

#include <QEvent>
#include <QTimer>

#include "controls/window.h"
#include "view/twips_scale.h"
#include "view/window_widget.h"

namespace korvel::view {

int uncutLength(int wanted, const std::vector<std::pair<int, int>>& spans) {
    int length = wanted;
    // Taking one span in whole may cut the next: a few rounds settle it, or nothing does.
    for (std::size_t round = 0; round <= spans.size() * 2; ++round) {
        bool moved = false;
        for (const auto& [start, end] : spans) {
            if (start >= length || end <= length)
                continue;
            // Example: wanted 100 and span [80,130) is 20 of 50 inside, so the length drops to 80;
            // with span [60,110) 40 of 50 are inside, so it rises to 110. A span exactly half
            // inside is taken in.
            length = (length - start) * 2 >= end - start ? end : start;
            moved = true;
        }
        if (!moved)
            return length;
    }
    // When the spans keep pushing the length back and forth beyond the round limit, the wanted
    // length stands unchanged.
    return wanted;
}

WholeControls::WholeControls(WindowWidget& widget, const ui::Window& window)
    : QObject(&widget), widget_(widget), window_(window) {
    widget_.client()->installEventFilter(this);
}

bool WholeControls::eventFilter(QObject* watched, QEvent* event) {
    // The client takes its new size before the window reports it: while the window object
    // still holds another size, the operator is resizing.
    if (watched == widget_.client() && event->type() == QEvent::Resize && !pending_ &&
        widget_.size() == QSize(pixels(window_.width()), pixels(window_.height()))) {
        pending_ = true;
        // pending_ turns a burst of resizes into one queued fit, which runs after the resize event
        // is done.
        QTimer::singleShot(0, this, [this] { fit(); });
    }
    return false;
}

void WholeControls::fit() {
    pending_ = false;
    QWidget* client = widget_.client();
    const QSize room = client->size();
    std::vector<std::pair<int, int>> across;
    for (const QWidget* child : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(client))
            across.emplace_back(child->x(), child->x() + child->width());
    const int width = uncutLength(room.width(), across);
    std::vector<std::pair<int, int>> down;
    for (const QWidget* child : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(client) && child->x() < width)
            down.emplace_back(child->y(), child->y() + child->height());
    const int height = uncutLength(room.height(), down);
    // The widget is resized by the client's difference, not to the client's size, so the bars and
    // frame around the client keep their room.
    if (width != room.width() || height != room.height())
        widget_.resize(widget_.width() + width - room.width(),
                       widget_.height() + height - room.height());
}

}  // namespace korvel::view
