#include "view/view_binder.h"

#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "clock/timer.h"
#include "controls/control.h"
#include "view/qt_text.h"
#include "view/twips_scale.h"

namespace korvel::view {

ViewBinder::ViewBinder(QObject* parent, RefreshPacing pacing) : QObject(parent), pacing_(pacing) {
    if (pacing_.clock)
        later_ = std::make_unique<Timer>(*pacing_.clock, 0, [this] {
            later_->setEnabled(false);
            if (pending_)
                refresh();
        });
}

ViewBinder::~ViewBinder() {
    for (Binding& binding : bindings_)
        binding.control->setViewHook({});
}

std::size_t ViewBinder::watch(ui::Control& control, std::function<void()> refresher) {
    const std::size_t index = bindings_.size();
    control.setViewHook([this, index] { queue(index); });
    // The first showing is a refresh like any other: what the widgets report while they take
    // the control's values is not the operator's doing.
    const bool wasRefreshing = refreshing_;
    refreshing_ = true;
    refresher();
    ++updates_;
    refreshing_ = wasRefreshing;
    bindings_.push_back(Binding{&control, std::move(refresher), control.version(), false, false});
    return index;
}

void ViewBinder::queue(std::size_t binding) {
    Binding& entry = bindings_[binding];
    if (!entry.queued) {
        entry.queued = true;
        queue_.push_back(binding);
    }
    schedule();
}

void ViewBinder::resync(std::size_t binding) {
    bindings_[binding].stale = true;
    queue(binding);
    refresh();
}

void ViewBinder::schedule() {
    if (pending_)
        return;
    pending_ = true;
    std::int64_t wait = 0;
    if (pacing_.spacingMs > 0 && lastRefreshMs_)
        wait = std::max<std::int64_t>(0, pacing_.spacingMs - (nowMs() - *lastRefreshMs_));
    // A change after a quiet spell shows as soon as the event that made it is over.
    if (wait == 0 || !later_) {
        QTimer::singleShot(static_cast<int>(wait), this, [this] {
            if (pending_)
                refresh();
        });
        return;
    }
    later_->setInterval(static_cast<int>(wait));
    later_->setEnabled(true);
}

std::int64_t ViewBinder::nowMs() const {
    if (pacing_.clock)
        return pacing_.clock->nowMs();
    if (!elapsed_.isValid())
        elapsed_.start();
    return elapsed_.elapsed();
}

void ViewBinder::refresh() {
    if (refreshing_)
        return;
    pending_ = false;
    refreshing_ = true;
    lastRefreshMs_ = nowMs();
    if (later_)
        later_->setEnabled(false);
    // A control that changes while the widgets re-read (another control's handler ran) is
    // queued for the next refresh; one whose own widget echoes the value it was given is not.
    std::vector<std::size_t> due;
    due.swap(queue_);
    for (std::size_t index : due) {
        Binding& binding = bindings_[index];
        binding.queued = false;
        if (!binding.stale && binding.shownVersion == binding.control->version())
            continue;
        binding.stale = false;
        binding.refresher();
        ++updates_;
        binding.shownVersion = binding.control->version();
    }
    refreshing_ = false;
}

void ViewBinder::placeCommon(ui::Control& control, QWidget* widget) {
    if (placeFromGeometry_ && control.width() > 0) {
        const QRect wanted(pixels(control.left()), pixels(control.top()), pixels(control.width()),
                           pixels(control.height()));
        if (widget->geometry() != wanted)
            widget->setGeometry(wanted);
    }
    if (widget->isVisibleTo(widget->parentWidget()) != control.visible())
        widget->setVisible(control.visible());
    if (widget->isEnabled() != control.enabled())
        widget->setEnabled(control.enabled());
    const QString tip = toolTipText(control.toolTip());
    if (widget->toolTip() != tip)
        widget->setToolTip(tip);
}

}  // namespace korvel::view
