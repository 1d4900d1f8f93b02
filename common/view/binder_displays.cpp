// The binder's segment displays and status bars.
#include "view/view_binder.h"

#include <QLCDNumber>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <memory>

#include "controls/segment_display.h"
#include "controls/status_bar.h"
#include "view/qt_text.h"
#include "view/twips_scale.h"

namespace korvel::view {

// Builds a flat-segment QLCDNumber for the display. The refresh passed to watch copies the
// display's position, digit count, text and colours into it, and each setter runs only when the
// value differs.
QLCDNumber* ViewBinder::bind(ui::SegmentDisplay& display, QWidget* parent) {
    auto* widget = new QLCDNumber(parent);
    widget->setSegmentStyle(QLCDNumber::Flat);
    // Without auto-fill the palette's Window role is never painted, so a back colour set below
    // would not show.
    widget->setAutoFillBackground(true);
    watch(display, [this, &display, widget] {
        placeCommon(display, widget);
        if (widget->digitCount() != display.digits())
            widget->setDigitCount(display.digits());
        widget->display(toQt(display.text()));
        // The palette starts as a copy of the widget's own. toQColor gives an invalid colour for a
        // system colour, so that role keeps whatever it already holds.
        QPalette palette = widget->palette();
        const QColor fore = toQColor(display.foreColor());
        const QColor back = toQColor(display.backColor());
        if (fore.isValid())
            palette.setColor(QPalette::WindowText, fore);
        if (back.isValid())
            palette.setColor(QPalette::Window, back);
        // The palette is reapplied only when a role changed, so a refresh that only changes the
        // text does not repaint with a new palette.
        if (palette != widget->palette())
            widget->setPalette(palette);
    });
    return widget;
}

// Uses the main window's own status bar rather than creating one. The labels vector is shared
// through shared_ptr so the refresh keeps the same labels across runs.
QStatusBar* ViewBinder::bind(ui::StatusBar& bar, QMainWindow* window) {
    QStatusBar* widget = window->statusBar();
    auto labels = std::make_shared<std::vector<QLabel*>>();
    watch(bar, [&bar, widget, labels] {
        // Labels are created per panel index and then kept. Going from two panels to three adds
        // one label; the loop below updates only the first panels().size() labels.
        while (labels->size() < bar.panels().size()) {
            auto* label = new QLabel(widget);
            // Plain text, so panel text that looks like markup is shown literally.
            label->setTextFormat(Qt::PlainText);
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            widget->addWidget(label);
            labels->push_back(label);
        }
        for (std::size_t i = 0; i < bar.panels().size(); ++i) {
            const auto& panel = bar.panels()[i];
            QLabel* label = (*labels)[i];
            const QString text = toQt(panel.text);
            if (label->text() != text)
                label->setText(text);
            // toolTipText escapes tips that Qt would take for rich text.
            const QString tip = toolTipText(panel.toolTip);
            if (label->toolTip() != tip)
                label->setToolTip(tip);
            // The panel width goes through pixels() before it is compared, so equal widths cause
            // no relayout.
            if (label->minimumWidth() != pixels(panel.width))
                label->setMinimumWidth(pixels(panel.width));
        }
        if (widget->isVisible() != bar.visible())
            widget->setVisible(bar.visible());
    });
    return widget;
}

}  // namespace korvel::view
