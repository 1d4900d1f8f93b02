// The binder's command buttons, frames, option buttons and check boxes.
#include "view/view_binder.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "controls/buttons.h"
#include "view/binder_widgets.h"
#include "view/qt_text.h"

namespace korvel::view {

using detail::applyColors;

QPushButton* ViewBinder::bind(ui::Button& button, QWidget* parent) {
    auto* widget = new QPushButton(parent);
    // The lambda holds the ui button by reference, so that button has to outlive the widget's
    // connection.
    connect(widget, &QPushButton::clicked, this, [&button] { button.click(); });
    // Held by shared pointer so every copy of the watch callback uses one ShownColors that lasts
    // between its runs for applyColors.
    auto colors = std::make_shared<detail::ShownColors>();
    watch(button, [this, &button, widget, colors] {
        placeCommon(button, widget);
        const QString caption = toQt(button.caption());
        // The caption is compared first so a run with nothing changed does not set the text again.
        if (widget->text() != caption)
            widget->setText(caption);
        applyColors(widget, button, button.graphical(), *colors);
    });
    return widget;
}

QGroupBox* ViewBinder::bind(ui::Frame& frame, QWidget* parent) {
    auto* widget = new QGroupBox(parent);
    watch(frame, [this, &frame, widget] {
        placeCommon(frame, widget);
        const QString caption = toQt(frame.caption());
        if (widget->title() != caption)
            widget->setTitle(caption);
    });
    return widget;
}

QRadioButton* ViewBinder::bind(ui::OptionButton& option, QWidget* parent) {
    auto* widget = new QRadioButton(parent);
    // Turned off so Qt does not uncheck other option buttons itself; the checked state shown comes
    // from option.value() in the watch callback.
    widget->setAutoExclusive(false);
    const std::size_t binding = watch(option, [this, &option, widget] {
        placeCommon(option, widget);
        const QString caption = toQt(option.caption());
        if (widget->text() != caption)
            widget->setText(caption);
        if (widget->isChecked() != option.value())
            widget->setChecked(option.value());
    });
    connect(widget, &QRadioButton::clicked, this, [this, &option, binding] {
        option.click();
        // binding is the number watch returned above, so the click resyncs this option's own
        // binding.
        resync(binding);
    });
    return widget;
}

QCheckBox* ViewBinder::bind(ui::CheckBox& check, QWidget* parent) {
    auto* widget = new QCheckBox(parent);
    // Tristate is needed for the widget to show PartiallyChecked, which stands for Grayed below.
    widget->setTristate(true);
    const std::size_t binding = watch(check, [this, &check, widget] {
        placeCommon(check, widget);
        const QString caption = toQt(check.caption());
        if (widget->text() != caption)
            widget->setText(caption);
        // Any value other than Checked or Grayed shows as Unchecked.
        const auto state = check.value() == ui::CheckBox::Checked  ? Qt::Checked
                           : check.value() == ui::CheckBox::Grayed ? Qt::PartiallyChecked
                                                                   : Qt::Unchecked;
        if (widget->checkState() != state)
            widget->setCheckState(state);
    });
    connect(widget, &QCheckBox::clicked, this, [this, &check, binding] {
        check.click();
        resync(binding);
    });
    return widget;
}

}  // namespace korvel::view
