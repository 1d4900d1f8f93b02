// The binder's labels and text boxes (multi-line and single-line).
#include "view/view_binder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <memory>

#include "controls/text_controls.h"
#include "view/binder_widgets.h"
#include "view/multiline_text.h"
#include "view/qt_text.h"

namespace korvel::view {

using detail::applyColors;

// Builds a plain-text, word-wrapped, top-left-aligned QLabel. The ClickFilter, parented to the
// widget, turns mouse releases into label.click(). The PaletteColors is held by shared_ptr so it
// remembers the last colours across refreshes.
QLabel* ViewBinder::bind(ui::Label& label, QWidget* parent) {
    auto* widget = new QLabel(parent);
    widget->setTextFormat(Qt::PlainText);
    widget->setWordWrap(true);
    widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    widget->installEventFilter(new detail::ClickFilter([&label] { label.click(); }, widget));
    auto colors = std::make_shared<detail::PaletteColors>(QPalette::Window, QPalette::WindowText);
    watch(label, [this, &label, widget, colors] {
        placeCommon(label, widget);
        const QString caption = toQt(label.caption());
        if (widget->text() != caption)
            widget->setText(caption);
        // Colours go through the palette (Window and WindowText), so a system colour lets the
        // parent's background show.
        colors->apply(widget, label);
    });
    return widget;
}

// A multi-line box becomes a QPlainTextEdit and a single-line box a QLineEdit. Both map positions
// between the control's byte offsets and Qt's character indices.
QWidget* ViewBinder::bind(ui::TextBox& box, QWidget* parent) {
    if (box.multiLine()) {
        auto* widget = new QPlainTextEdit(parent);
        // The text the widget shows, kept here so that a refresh compares with it instead of
        // reading the whole document back (a terminal refreshes on every chunk it receives).
        auto shownText = std::make_shared<QString>();
        // After each key the filter has handled, refresh() pulls the control's resulting text and
        // selection back into the widget.
        widget->installEventFilter(new detail::TextKeyFilter(
            box, [this] { refresh(); }, widget));
        // shownText is updated before the edit is applied, so the next refresh compares against
        // what the widget really shows. applyDisplayEdit turns the LF-only edit back into CR LF
        // control text, and editedByUser is called only when that text actually changed.
        connect(widget, &QPlainTextEdit::textChanged, this, [this, &box, widget, shownText] {
            if (refreshing_)
                return;
            *shownText = widget->toPlainText();
            const std::string text = applyDisplayEdit(box.text(), *shownText);
            if (text != box.text())
                box.editedByUser(text, controlOffset(text, widget->textCursor().position()));
        });
        // The selection is converted from display indices to byte offsets in the control's text
        // and stored as start plus length. It is written only when it differs, so echoing the
        // control's own selection is a no-op.
        connect(widget, &QPlainTextEdit::cursorPositionChanged, this, [this, &box, widget] {
            if (refreshing_)
                return;
            const QTextCursor cursor = widget->textCursor();
            const long start = controlOffset(box.text(), cursor.selectionStart());
            const long end = controlOffset(box.text(), cursor.selectionEnd());
            if (start != box.selStart() || end - start != box.selLength()) {
                box.setSelStart(start);
                box.setSelLength(end - start);
            }
        });
        auto colors = std::make_shared<detail::ShownColors>();
        watch(box, [this, &box, widget, shownText, colors] {
            placeCommon(box, widget);
            if (widget->isReadOnly() != box.locked())
                widget->setReadOnly(box.locked());
            const QString wanted = toQt(toDisplay(box.text()));
            // Reading the widget back would copy the whole document, so the cached copy stands in
            // for it.
            const QString& shown = *shownText;
            if (shown != wanted) {
                // When the new text only extends the shown text, just the tail is appended at the
                // end. For example, shown "ab\n" and wanted "ab\ncd" inserts "cd" instead of
                // replacing the whole document. An empty shown text always takes the setPlainText
                // path.
                if (wanted.startsWith(shown) && !shown.isEmpty()) {
                    QTextCursor end(widget->document());
                    end.movePosition(QTextCursor::End);
                    end.insertText(wanted.mid(shown.size()));
                } else {
                    widget->setPlainText(wanted);
                }
                *shownText = wanted;
            }
            // Both ends are mapped through displayIndex. For text "a\r\nb", selStart 3 maps to
            // index 2, because "a\r\n" displays as "a\n".
            const int start = displayIndex(box.text(), box.selStart());
            const int end = displayIndex(box.text(), box.selStart() + box.selLength());
            QTextCursor cursor = widget->textCursor();
            if (cursor.selectionStart() != start || cursor.selectionEnd() != end) {
                cursor.setPosition(start);
                cursor.setPosition(end, QTextCursor::KeepAnchor);
                widget->setTextCursor(cursor);
                // The view scrolls to the caret only when the selection was actually moved.
                widget->ensureCursorVisible();
            }
            applyColors(widget, box, true, *colors);
        });
        return widget;
    }
    auto* widget = new QLineEdit(parent);
    widget->installEventFilter(new detail::TextKeyFilter(
        box, [this] { refresh(); }, widget));
    // QLineEdit::textEdited is emitted only for user edits, not for setText, so no refreshing_
    // check is needed. The new caret index is converted to a byte offset in the updated text.
    connect(widget, &QLineEdit::textEdited, this, [&box, widget](const QString& text) {
        const std::string updated = applyEdit(box.text(), text);
        box.editedByUser(updated, byteOffsetIn(updated, widget->cursorPosition()));
    });
    connect(widget, &QLineEdit::cursorPositionChanged, this, [this, &box, widget] {
        if (refreshing_)
            return;
        const std::string& text = box.text();
        // With no selection the caret position is the start and the length is 0. Otherwise the
        // length is the byte distance between the selection's ends.
        const long start = byteOffsetIn(
            text, widget->hasSelectedText() ? widget->selectionStart() : widget->cursorPosition());
        const long length =
            widget->hasSelectedText() ? byteOffsetIn(text, widget->selectionEnd()) - start : 0;
        if (start != box.selStart() || length != box.selLength()) {
            box.setSelStart(start);
            box.setSelLength(length);
        }
    });
    auto colors = std::make_shared<detail::ShownColors>();
    watch(box, [this, &box, widget, colors] {
        placeCommon(box, widget);
        if (widget->isReadOnly() != box.locked())
            widget->setReadOnly(box.locked());
        const QString wanted = toQt(box.text());
        if (widget->text() != wanted)
            widget->setText(wanted);
        // Byte offsets in the control become QString indices, so multi-byte UTF-8 characters count
        // once, or twice for surrogate pairs.
        const int start = qtIndexOf(box.text(), box.selStart());
        const int end = qtIndexOf(box.text(), box.selStart() + box.selLength());
        // A non-empty range sets a selection; an empty one places the caret, which also clears any
        // selection left over.
        if (end > start) {
            if (widget->selectionStart() != start || widget->selectionEnd() != end)
                widget->setSelection(start, end - start);
        } else if (widget->cursorPosition() != start || widget->hasSelectedText()) {
            widget->setCursorPosition(start);
        }
        applyColors(widget, box, true, *colors);
    });
    return widget;
}

}  // namespace korvel::view
