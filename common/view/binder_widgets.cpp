/*
 * Shared colour and input plumbing for the binder's widgets. ShownColors remembers the last
 * colours a widget was given, so applyColors (through a style sheet) and PaletteColors::apply
 * (through the palette) return early when the control's colours are unchanged. TextKeyFilter
 * reports each key press to the text box as pressKeyDown, and also as typeKey when the key types a
 * character, then runs its afterKey callback. ClickFilter runs its callback on each mouse release
 * and always lets the event continue.
 */
#include "view/binder_widgets.h"

#include <QKeyEvent>
#include <QWidget>

#include "controls/control.h"
#include "controls/text_controls.h"
#include "view/key_codes.h"
#include "view/qt_text.h"

namespace korvel::view::detail {

bool ShownColors::changed(const ui::Control& control, bool background) {
    // The first call always reports a change because shown_ starts false. A change in the
    // background flag alone also counts, even when both colours stayed the same.
    if (shown_ && background_ == background && back_ == control.backColor() &&
        fore_ == control.foreColor())
        return false;
    shown_ = true;
    background_ = background;
    back_ = control.backColor();
    fore_ = control.foreColor();
    return true;
}

void applyColors(QWidget* widget, const ui::Control& control, bool background, ShownColors& shown) {
    if (!shown.changed(control, background))
        return;
    // With background false no background-color is emitted, so only the text colour is styled.
    const QColor back = background ? toQColor(control.backColor()) : QColor();
    const QColor fore = toQColor(control.foreColor());
    QString style;
    if (back.isValid())
        style += QStringLiteral("background-color: %1;").arg(back.name());
    if (fore.isValid())
        style += QStringLiteral("color: %1;").arg(fore.name());
    // The style sheet is reset only when its text differs.
    if (widget->styleSheet() != style)
        widget->setStyleSheet(style);
}

void PaletteColors::apply(QWidget* widget, const ui::Control& control) {
    if (!shown_.changed(control, true))
        return;
    const QColor back = toQColor(control.backColor());
    const QColor fore = toQColor(control.foreColor());
    // Roles left unset follow the parent's palette, as a widget without a style sheet does.
    QPalette palette;
    if (back.isValid())
        palette.setColor(backRole_, back);
    if (fore.isValid())
        palette.setColor(foreRole_, fore);
    // Auto-fill only for a real back colour; otherwise the widget stays transparent and the parent
    // shows through.
    widget->setAutoFillBackground(back.isValid());
    widget->setPalette(palette);
}

bool TextKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Every key press reaches pressKeyDown, including the ones the widget goes on to handle
    // itself.
    box_.pressKeyDown(platformKeyCode(key->key()), shiftState(key->modifiers()));
    const int ascii = typedCharacter(*key);
    if (ascii < 0) {
        afterKey_();
        return false;  // caret keys, deletes and shortcuts: the widget edits, we re-read
    }
    // A typed character is consumed, so the widget never inserts it itself. afterKey then shows
    // whatever text the control made of it.
    box_.typeKey(ascii);
    afterKey_();
    return true;
}

bool ClickFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease)
        onClick_();
    // Releases are reported but never swallowed, so the widget still gets them.
    return QObject::eventFilter(watched, event);
}

}  // namespace korvel::view::detail
