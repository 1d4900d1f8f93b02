// The binder's menus and top-level windows.
#include "view/view_binder.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "controls/buttons.h"
#include "controls/window.h"
#include "view/qt_text.h"
#include "view/screen_placement.h"
#include "view/twips_scale.h"
#include "view/window_widget.h"

namespace korvel::view {

// Recursively creates the Qt side of one menu entry. An entry with children becomes a submenu
// filled with its children, a separator becomes a separator, and anything else becomes a plain
// action. Exactly one of parentMenu and menuBar is expected to be non-null: top-level calls pass
// the bar, child calls pass the menu.
QAction* ViewBinder::bindMenuEntry(ui::MenuEntry& entry, QMenu* parentMenu, QMenuBar* menuBar) {
    QAction* action = nullptr;
    if (!entry.children().empty()) {
        // Titles start empty; the first run of the refresh sets them from the entry's caption.
        QMenu* menu = parentMenu ? parentMenu->addMenu(QString()) : menuBar->addMenu(QString());
        for (ui::MenuEntry* child : entry.children())
            bindMenuEntry(*child, menu, nullptr);
        action = menu->menuAction();
    } else if (entry.separator()) {
        action = parentMenu ? parentMenu->addSeparator() : menuBar->addSeparator();
    } else {
        action = parentMenu ? parentMenu->addAction(QString()) : menuBar->addAction(QString());
    }
    // The refresh syncs caption, checked state, enabled and visible. Each setter runs only on a
    // difference.
    const std::size_t binding = watch(entry, [&entry, action] {
        if (!entry.separator()) {
            const QString caption = toQt(entry.caption());
            if (action->text() != caption)
                action->setText(caption);
        }
        // An entry shows a check box once it has been checked; entries that are never
        // checked (commands, top-level entries) stay plain.
        const bool checkable = entry.children().empty() && !entry.separator() &&
                               (entry.checked() || action->isCheckable());
        // Once an action is checkable it stays checkable, because its own isCheckable() feeds back
        // into the test above.
        if (action->isCheckable() != checkable)
            action->setCheckable(checkable);
        if (checkable && action->isChecked() != entry.checked())
            action->setChecked(entry.checked());
        if (action->isEnabled() != entry.enabled())
            action->setEnabled(entry.enabled());
        if (action->isVisible() != entry.visible())
            action->setVisible(entry.visible());
    });
    // Only leaf commands react to triggered. Submenu and separator actions never call click().
    if (entry.children().empty() && !entry.separator())
        connect(action, &QAction::triggered, this, [this, &entry, binding] {
            entry.click();
            // triggered has already toggled a checkable action, so resync brings the check back to
            // what the entry holds after click().
            resync(binding);
        });
    return action;
}

void ViewBinder::bindMenus(const std::vector<ui::MenuEntry*>& topLevel, QMenuBar* menuBar) {
    for (ui::MenuEntry* entry : topLevel)
        bindMenuEntry(*entry, nullptr, menuBar);
}

// Binds a top-level window. qobject_cast gives null when the widget is not a WindowWidget, and the
// setApplying calls are then skipped. A fixed size is applied at once, but only when the window
// has a positive width.
void ViewBinder::bindWindow(ui::Window& window, QWidget* widget) {
    auto* windowWidget = qobject_cast<WindowWidget*>(widget);
    if (window.fixedSize() && window.width() > 0)
        widget->setFixedSize(pixels(window.width()), pixels(window.height()));
    keepWindowOnScreen(window, widget);
    watch(window, [&window, widget, windowWidget] {
        keepWindowOnScreen(window, widget);
        if (windowWidget)
            windowWidget->setApplying(true);
        const QString caption = toQt(window.caption());
        if (widget->windowTitle() != caption)
            widget->setWindowTitle(caption);
        const QRect frame = widget->frameGeometry();
        const QPoint position(pixels(window.left()), pixels(window.top()));
        // Position and size are pushed only in the normal state and with a positive width, so a
        // minimised or maximised window keeps the geometry Qt gives it.
        if (window.width() > 0 && window.windowState() == ui::WindowState::Normal) {
            // The frame's top-left is compared because move() places a top-level window by its
            // frame.
            if (frame.topLeft() != position)
                widget->move(position);
            const QSize size(pixels(window.width()), pixels(window.height()));
            if (window.fixedSize()) {
                // setFixedSize sets both minimum and maximum, so the minimum size shows whether
                // the fixed size is already in place.
                if (widget->minimumSize() != size)
                    widget->setFixedSize(size);
            } else if (widget->size() != size) {
                widget->resize(size);
            }
        }
        const Qt::WindowStates wanted =
            window.windowState() == ui::WindowState::Minimized   ? Qt::WindowMinimized
            : window.windowState() == ui::WindowState::Maximized ? Qt::WindowMaximized
                                                                 : Qt::WindowNoState;
        // Only the minimised and maximised bits are compared. Maximized plus Active, for example,
        // still matches a wanted Maximized.
        if ((widget->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) != wanted)
            widget->setWindowState(wanted);
        // Visibility is applied last, after geometry and state are in place.
        if (widget->isVisible() != window.visible())
            widget->setVisible(window.visible());
        if (windowWidget)
            windowWidget->setApplying(false);
    });
}

}  // namespace korvel::view
