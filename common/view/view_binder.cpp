/*
 * Connects control objects to Qt widgets in both directions. Each bind creates a widget, wires its
 * signals to the control's setters and registers a refresher through watch. A control's view hook
 * queues its binding, and a single-shot timer runs refresh, which re-runs only the refreshers
 * whose control changed version or was marked stale. While refreshing_ is set, signal handlers
 * ignore what the widgets report, so values a refresher pushes into a widget never come back as
 * operator edits. Binding indices are positions in bindings_, which only grows, so the indices
 * captured by hooks and handlers stay valid.
 */
#include "view/view_binder.h"

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTextCursor>
#include <QTimer>
#include <memory>

#include "controls/buttons.h"
#include "controls/grid.h"
#include "controls/list_controls.h"
#include "controls/segment_display.h"
#include "controls/status_bar.h"
#include "controls/text_controls.h"
#include "controls/window.h"
#include "view/key_codes.h"
#include "view/multiline_text.h"
#include "view/qt_text.h"
#include "view/screen_placement.h"
#include "view/window_widget.h"

namespace korvel::view {

namespace {

// An invalid colour adds no rule, so the style keeps its own colour. With background false only
// the text colour is set. The sheet is replaced only when it differs, so a refresh with unchanged
// colours does not restyle the widget.
void applyColors(QWidget* widget, const ui::Control& control, bool background) {
    const QColor back = background ? toQColor(control.backColor()) : QColor();
    const QColor fore = toQColor(control.foreColor());
    QString style;
    if (back.isValid())
        style += QStringLiteral("background-color: %1;").arg(back.name());
    if (fore.isValid())
        style += QStringLiteral("color: %1;").arg(fore.name());
    if (widget->styleSheet() != style)
        widget->setStyleSheet(style);
}

// Routes typed characters and key-down codes of a text widget to its text box.
class TextKeyFilter : public QObject {
  public:
    TextKeyFilter(ui::TextBox& box, std::function<void()> afterKey, QObject* parent)
        : QObject(parent), box_(box), afterKey_(std::move(afterKey)) {}

  protected:
    // Every key press first reaches the box as a key-down code with its shift state. A key that
    // yields a typed character is consumed: the box's typeKey decides the text and afterKey shows
    // the result. For other keys afterKey runs before the widget handles the key, so the widget's
    // own edit arrives later through its change signals.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        box_.pressKeyDown(platformKeyCode(key->key()), shiftState(key->modifiers()));
        const int ascii = typedCharacter(*key);
        if (ascii < 0) {
            afterKey_();
            return false;  // caret keys, deletes and shortcuts: the widget edits, we re-read
        }
        box_.typeKey(ascii);
        afterKey_();
        return true;
    }

  private:
    // Held by reference, so the text box must outlive this filter, which its widget owns as
    // parent.
    ui::TextBox& box_;
    std::function<void()> afterKey_;
};

// Any mouse button release delivered to the watched object counts as a click, whatever the button.
// The event is passed on, not consumed.
class ClickFilter : public QObject {
  public:
    ClickFilter(std::function<void()> onClick, QObject* parent)
        : QObject(parent), onClick_(std::move(onClick)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease)
            onClick_();
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> onClick_;
};

}  // namespace

ViewBinder::ViewBinder(QObject* parent) : QObject(parent) {}

// Each hook captures this binder, so every hook is cleared before the binder goes away.
ViewBinder::~ViewBinder() {
    for (Binding& binding : bindings_)
        binding.control->setViewHook({});
}

// The index is taken before push_back, so it equals the new entry's position and is what the hook
// captures. shownVersion is recorded after the first refresher runs, so an unchanged control is
// skipped at the next refresh.
std::size_t ViewBinder::watch(ui::Control& control, std::function<void()> refresher) {
    const std::size_t index = bindings_.size();
    control.setViewHook([this, index] { queue(index); });
    // The first showing is a refresh like any other: what the widgets report while they take
    // the control's values is not the operator's doing.
    const bool wasRefreshing = refreshing_;
    // Saving and restoring the flag lets watch be called while a refresh runs without clearing
    // that refresh's guard.
    refreshing_ = true;
    refresher();
    ++updates_;
    refreshing_ = wasRefreshing;
    bindings_.push_back(Binding{&control, std::move(refresher), control.version(), false, false});
    return index;
}

// The queued flag keeps each binding in queue_ at most once, however often its control changes
// before the refresh. schedule is called either way and does nothing while a refresh is already
// pending.
void ViewBinder::queue(std::size_t binding) {
    Binding& entry = bindings_[binding];
    if (!entry.queued) {
        entry.queued = true;
        queue_.push_back(binding);
    }
    schedule();
}

// Marks the binding stale so refresh re-runs its refresher even when the control's version did not
// change. After a click, the widget may show a state Qt set by itself, and this puts the control's
// value back at once instead of waiting for the timer.
void ViewBinder::resync(std::size_t binding) {
    bindings_[binding].stale = true;
    queue(binding);
    refresh();
}

// At most one timer is outstanding. With spacingMs_ set, refreshes are spaced from the last one's
// start: a spacing of 50 ms with 20 ms elapsed gives a 30 ms wait, and past the spacing the wait
// is 0. The lambda checks pending_ because a direct refresh (a resync or a key) may already have
// run the queue.
void ViewBinder::schedule() {
    if (pending_)
        return;
    pending_ = true;
    qint64 wait = 0;
    if (spacingMs_ > 0 && sinceRefresh_.isValid())
        wait = std::max<qint64>(0, spacingMs_ - sinceRefresh_.elapsed());
    QTimer::singleShot(static_cast<int>(wait), this, [this] {
        if (pending_)
            refresh();
    });
}

// A refresh called from inside a refresher returns at once. pending_ is cleared first, so a change
// made during this pass schedules a fresh timer instead of being lost.
void ViewBinder::refresh() {
    if (refreshing_)
        return;
    pending_ = false;
    refreshing_ = true;
    sinceRefresh_.start();
    // A control that changes while the widgets re-read (another control's handler ran) is
    // queued for the next refresh; one whose own widget echoes the value it was given is not.
    std::vector<std::size_t> due;
    due.swap(queue_);
    for (std::size_t index : due) {
        Binding& binding = bindings_[index];
        binding.queued = false;
        // A binding that was queued but whose control ended at the version already shown costs
        // nothing, unless resync marked it stale.
        if (!binding.stale && binding.shownVersion == binding.control->version())
            continue;
        binding.stale = false;
        binding.refresher();
        ++updates_;
        binding.shownVersion = binding.control->version();
    }
    refreshing_ = false;
}

// Geometry is set only when placeFromGeometry_ is on and the control has a width; otherwise the
// widget keeps whatever placement it has. Visibility is compared through isVisibleTo(parent), so a
// control inside a hidden window is not taken as out of step.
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

// Plain text format shows a caption with markup-like characters as it is. A mouse release on the
// label calls the control's click.
QLabel* ViewBinder::bind(ui::Label& label, QWidget* parent) {
    auto* widget = new QLabel(parent);
    widget->setTextFormat(Qt::PlainText);
    widget->setWordWrap(true);
    widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    widget->installEventFilter(new ClickFilter([&label] { label.click(); }, widget));
    watch(label, [this, &label, widget] {
        placeCommon(label, widget);
        const QString caption = toQt(label.caption());
        if (widget->text() != caption)
            widget->setText(caption);
        applyColors(widget, label, true);
    });
    return widget;
}

// A multi-line box becomes a QPlainTextEdit holding the text in display form, converted with
// toDisplay, applyDisplayEdit, displayIndex and controlOffset. A single-line box becomes a
// QLineEdit holding toQt of the bytes. Both pass keys through TextKeyFilter and refresh right
// after each one.
QWidget* ViewBinder::bind(ui::TextBox& box, QWidget* parent) {
    if (box.multiLine()) {
        auto* widget = new QPlainTextEdit(parent);
        // The text the widget shows, kept here so that a refresh compares with it instead of
        // reading the whole document back (a terminal refreshes on every chunk it receives).
        auto shownText = std::make_shared<QString>();
        widget->installEventFilter(new TextKeyFilter(
            box, [this] { refresh(); }, widget));
        // The widget's whole text is merged into the box's bytes through applyDisplayEdit. It is
        // reported only when the bytes changed, with the caret as a byte offset into the new text.
        // shownText is updated first, so the next refresh compares with what the widget really
        // holds.
        connect(widget, &QPlainTextEdit::textChanged, this, [this, &box, widget, shownText] {
            if (refreshing_)
                return;
            *shownText = widget->toPlainText();
            const std::string text = applyDisplayEdit(box.text(), *shownText);
            if (text != box.text())
                box.editedByUser(text, controlOffset(text, widget->textCursor().position()));
        });
        // Keeps the box's selection in byte offsets of its current text. Cursor moves caused by a
        // refresher's own setTextCursor are ignored.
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
        watch(box, [this, &box, widget, shownText] {
            placeCommon(box, widget);
            if (widget->isReadOnly() != box.locked())
                widget->setReadOnly(box.locked());
            const QString wanted = toQt(toDisplay(box.text()));
            const QString& shown = *shownText;
            if (shown != wanted) {
                // When the new text only extends what is shown, only the tail is appended instead
                // of rebuilding the document: shown "abc" and wanted "abcde" insert "de". Any
                // other change, and an empty shown text, take setPlainText.
                if (wanted.startsWith(shown) && !shown.isEmpty()) {
                    QTextCursor end(widget->document());
                    end.movePosition(QTextCursor::End);
                    end.insertText(wanted.mid(shown.size()));
                } else {
                    widget->setPlainText(wanted);
                }
                *shownText = wanted;
            }
            // The selection is converted from byte offsets to display indices and set only when it
            // differs, so the view scrolls to the caret only when the box moved it.
            const int start = displayIndex(box.text(), box.selStart());
            const int end = displayIndex(box.text(), box.selStart() + box.selLength());
            QTextCursor cursor = widget->textCursor();
            if (cursor.selectionStart() != start || cursor.selectionEnd() != end) {
                cursor.setPosition(start);
                cursor.setPosition(end, QTextCursor::KeepAnchor);
                widget->setTextCursor(cursor);
                widget->ensureCursorVisible();
            }
            applyColors(widget, box, true);
        });
        return widget;
    }
    auto* widget = new QLineEdit(parent);
    widget->installEventFilter(new TextKeyFilter(
        box, [this] { refresh(); }, widget));
    // textEdited fires only for the operator's edits, not for setText, so this handler needs no
    // refreshing_ guard. applyEdit keeps the bytes outside the changed stretch, so Latin-1 bytes
    // elsewhere in the text survive.
    connect(widget, &QLineEdit::textEdited, this, [&box, widget](const QString& text) {
        const std::string updated = applyEdit(box.text(), text);
        box.editedByUser(updated, byteOffsetIn(updated, widget->cursorPosition()));
    });
    connect(widget, &QLineEdit::cursorPositionChanged, this, [this, &box, widget] {
        if (refreshing_)
            return;
        const std::string& text = box.text();
        // Widget indices become byte offsets of the box's text. For valid UTF-8 "é!", the caret at
        // index 1 gives byte offset 2, because é takes two bytes. Without a selection the length
        // is 0.
        const long start = byteOffsetIn(
            text, widget->hasSelectedText() ? widget->selectionStart() : widget->cursorPosition());
        const long length =
            widget->hasSelectedText() ? byteOffsetIn(text, widget->selectionEnd()) - start : 0;
        if (start != box.selStart() || length != box.selLength()) {
            box.setSelStart(start);
            box.setSelLength(length);
        }
    });
    watch(box, [this, &box, widget] {
        placeCommon(box, widget);
        if (widget->isReadOnly() != box.locked())
            widget->setReadOnly(box.locked());
        const QString wanted = toQt(box.text());
        if (widget->text() != wanted)
            widget->setText(wanted);
        // An end at or before the start means no selection: the caret goes to the start and any
        // widget selection is dropped.
        const int start = qtIndexOf(box.text(), box.selStart());
        const int end = qtIndexOf(box.text(), box.selStart() + box.selLength());
        if (end > start) {
            if (widget->selectionStart() != start || widget->selectionEnd() != end)
                widget->setSelection(start, end - start);
        } else if (widget->cursorPosition() != start || widget->hasSelectedText()) {
            widget->setCursorPosition(start);
        }
        applyColors(widget, box, true);
    });
    return widget;
}

// graphical decides whether the back colour applies. A standard button keeps the style's face and
// takes only the text colour.
QPushButton* ViewBinder::bind(ui::Button& button, QWidget* parent) {
    auto* widget = new QPushButton(parent);
    connect(widget, &QPushButton::clicked, this, [&button] { button.click(); });
    watch(button, [this, &button, widget] {
        placeCommon(button, widget);
        const QString caption = toQt(button.caption());
        if (widget->text() != caption)
            widget->setText(caption);
        applyColors(widget, button, button.graphical());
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

// Auto-exclusivity is off, so Qt never unticks siblings on its own. The control's click decides,
// and resync shows its value at once, whatever Qt toggled.
QRadioButton* ViewBinder::bind(ui::OptionButton& option, QWidget* parent) {
    auto* widget = new QRadioButton(parent);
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
        resync(binding);
    });
    return widget;
}

// Tristate lets the Grayed value be shown. A click may move Qt's box through its own cycle, but
// the control's click decides the value and resync writes it back to the widget.
QCheckBox* ViewBinder::bind(ui::CheckBox& check, QWidget* parent) {
    auto* widget = new QCheckBox(parent);
    widget->setTristate(true);
    const std::size_t binding = watch(check, [this, &check, widget] {
        placeCommon(check, widget);
        const QString caption = toQt(check.caption());
        if (widget->text() != caption)
            widget->setText(caption);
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

QWidget* ViewBinder::bind(ui::ListControl& list, QWidget* parent) {
    if (list.kind() == ui::ListControl::Kind::List) {
        auto* widget = new QListWidget(parent);
        // currentRowChanged also fires while a refresher clears and refills the items, which the
        // refreshing_ guard filters out.
        connect(widget, &QListWidget::currentRowChanged, this, [this, &list](int row) {
            if (!refreshing_)
                list.setListIndex(row);
        });
        watch(list, [this, &list, widget] {
            placeCommon(list, widget);
            QStringList wanted;
            for (const auto& entry : list.entries())
                wanted << toQt(entry.text);
            QStringList shown;
            for (int i = 0; i < widget->count(); ++i)
                shown << widget->item(i)->text();
            // Items are rebuilt only when a text or the count differs. clear() resets the current
            // row, which is why the row is applied after the rebuild.
            if (shown != wanted) {
                widget->clear();
                widget->addItems(wanted);
            }
            if (widget->currentRow() != static_cast<int>(list.listIndex()))
                widget->setCurrentRow(static_cast<int>(list.listIndex()));
        });
        return widget;
    }
    // activated fires only for the operator's choices, so it needs no guard. Editable kinds mirror
    // their edit text into the control through applyEdit.
    auto* widget = new QComboBox(parent);
    widget->setEditable(list.kind() == ui::ListControl::Kind::EditableCombo);
    const std::size_t binding = watch(list, [this, &list, widget] {
        placeCommon(list, widget);
        QStringList wanted;
        for (const auto& entry : list.entries())
            wanted << toQt(entry.text);
        QStringList shown;
        for (int i = 0; i < widget->count(); ++i)
            shown << widget->itemText(i);
        if (shown != wanted) {
            widget->clear();
            widget->addItems(wanted);
        }
        if (widget->currentIndex() != static_cast<int>(list.listIndex()))
            widget->setCurrentIndex(static_cast<int>(list.listIndex()));
        // The edit text is written after the index, because setting the current index of an
        // editable combo replaces its edit text with the item's.
        if (widget->isEditable() && widget->currentText() != toQt(list.text()))
            widget->setEditText(toQt(list.text()));
    });
    connect(widget, &QComboBox::activated, this, [this, &list, binding](int index) {
        list.setListIndex(index);
        resync(binding);
    });
    if (widget->isEditable())
        connect(widget, &QComboBox::editTextChanged, this, [this, &list](const QString& text) {
            if (!refreshing_)
                list.setText(applyEdit(list.text(), text));
        });
    return widget;
}

// Headers are hidden and editing is off. The grid's fixed rows and columns stand in for headers,
// painted with the palette's button brush, and cell texts change only through the control.
QTableWidget* ViewBinder::bind(ui::Grid& grid, QWidget* parent) {
    auto* widget = new QTableWidget(parent);
    widget->horizontalHeader()->hide();
    widget->verticalHeader()->hide();
    widget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The table reports -1 when it has no current cell; such moves, and those caused by a refresh,
    // are not passed to the grid.
    connect(widget, &QTableWidget::currentCellChanged, this, [this, &grid](int row, int col) {
        if (refreshing_ || row < 0 || col < 0)
            return;
        grid.setRow(row);
        grid.setCol(col);
    });
    watch(grid, [this, &grid, widget] {
        placeCommon(grid, widget);
        if (widget->rowCount() != grid.rows())
            widget->setRowCount(static_cast<int>(grid.rows()));
        if (widget->columnCount() != grid.cols())
            widget->setColumnCount(static_cast<int>(grid.cols()));
        const QBrush fixed = widget->palette().button();
        for (int r = 0; r < grid.rows(); ++r) {
            for (int c = 0; c < grid.cols(); ++c) {
                const QString text = toQt(grid.textMatrix(r, c));
                QTableWidgetItem* item = widget->item(r, c);
                // Each cell's item is made once. Its fixed-cell background is chosen only at that
                // moment.
                if (!item) {
                    item = new QTableWidgetItem();
                    if (r < grid.fixedRows() || c < grid.fixedCols())
                        item->setBackground(fixed);
                    widget->setItem(r, c, item);
                }
                if (item->text() != text)
                    item->setText(text);
            }
        }
        for (int c = 0; c < grid.cols(); ++c)
            if (widget->columnWidth(c) != pixels(grid.colWidth(c)))
                widget->setColumnWidth(c, pixels(grid.colWidth(c)));
        for (int r = 0; r < grid.rows(); ++r)
            if (widget->rowHeight(r) != pixels(grid.rowHeight(r)))
                widget->setRowHeight(r, pixels(grid.rowHeight(r)));
        // Scrolls only when topRow names an existing row that is not already the first visible
        // one.
        const int top = static_cast<int>(grid.topRow());
        if (top >= 0 && top < widget->rowCount() && widget->rowAt(0) != top)
            widget->scrollToItem(widget->item(top, 0), QAbstractItemView::PositionAtTop);
    });
    return widget;
}

// Colours go through the palette, not a style sheet, and autoFillBackground makes the Window
// colour paint the background. display() runs on every refresh, while the other properties are
// compared first.
QLCDNumber* ViewBinder::bind(ui::SegmentDisplay& display, QWidget* parent) {
    auto* widget = new QLCDNumber(parent);
    widget->setSegmentStyle(QLCDNumber::Flat);
    widget->setAutoFillBackground(true);
    watch(display, [this, &display, widget] {
        placeCommon(display, widget);
        if (widget->digitCount() != display.digits())
            widget->setDigitCount(display.digits());
        widget->display(toQt(display.text()));
        QPalette palette = widget->palette();
        const QColor fore = toQColor(display.foreColor());
        const QColor back = toQColor(display.backColor());
        if (fore.isValid())
            palette.setColor(QPalette::WindowText, fore);
        if (back.isValid())
            palette.setColor(QPalette::Window, back);
        if (palette != widget->palette())
            widget->setPalette(palette);
    });
    return widget;
}

// Uses the main window's own status bar. Labels are created as the panel count grows and matched
// to panels by position. Only panel texts, tips, widths and the bar's visibility are applied.
QStatusBar* ViewBinder::bind(ui::StatusBar& bar, QMainWindow* window) {
    QStatusBar* widget = window->statusBar();
    auto labels = std::make_shared<std::vector<QLabel*>>();
    watch(bar, [&bar, widget, labels] {
        while (labels->size() < bar.panels().size()) {
            auto* label = new QLabel(widget);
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
            const QString tip = toolTipText(panel.toolTip);
            if (label->toolTip() != tip)
                label->setToolTip(tip);
            if (label->minimumWidth() != pixels(panel.width))
                label->setMinimumWidth(pixels(panel.width));
        }
        if (widget->isVisible() != bar.visible())
            widget->setVisible(bar.visible());
    });
    return widget;
}

// Recursive. An entry with children becomes a submenu, with its children bound before its own
// refresher. A separator becomes a separator action, and any other entry a plain action. With no
// parentMenu the item goes on the menu bar. Every action starts with empty text, which the
// refresher fills.
QAction* ViewBinder::bindMenuEntry(ui::MenuEntry& entry, QMenu* parentMenu, QMenuBar* menuBar) {
    QAction* action = nullptr;
    if (!entry.children().empty()) {
        QMenu* menu = parentMenu ? parentMenu->addMenu(QString()) : menuBar->addMenu(QString());
        for (ui::MenuEntry* child : entry.children())
            bindMenuEntry(*child, menu, nullptr);
        action = menu->menuAction();
    } else if (entry.separator()) {
        action = parentMenu ? parentMenu->addSeparator() : menuBar->addSeparator();
    } else {
        action = parentMenu ? parentMenu->addAction(QString()) : menuBar->addAction(QString());
    }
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
        if (action->isCheckable() != checkable)
            action->setCheckable(checkable);
        if (checkable && action->isChecked() != entry.checked())
            action->setChecked(entry.checked());
        if (action->isEnabled() != entry.enabled())
            action->setEnabled(entry.enabled());
        if (action->isVisible() != entry.visible())
            action->setVisible(entry.visible());
    });
    // Only leaf commands react to triggered. resync makes the check state Qt toggled on a
    // checkable action match entry.checked() after the click.
    if (entry.children().empty() && !entry.separator())
        connect(action, &QAction::triggered, this, [this, &entry, binding] {
            entry.click();
            resync(binding);
        });
    return action;
}

void ViewBinder::bindMenus(const std::vector<ui::MenuEntry*>& topLevel, QMenuBar* menuBar) {
    for (ui::MenuEntry* entry : topLevel)
        bindMenuEntry(*entry, nullptr, menuBar);
}

// A fixed-size window gets its size up front. Its position is moved onto a screen before the first
// refresh, so the first placement already uses the corrected corner.
void ViewBinder::bindWindow(ui::Window& window, QWidget* widget) {
    auto* windowWidget = qobject_cast<WindowWidget*>(widget);
    if (window.fixedSize() && window.width() > 0)
        widget->setFixedSize(pixels(window.width()), pixels(window.height()));
    keepWindowOnScreen(window, widget);
    watch(window, [&window, widget, windowWidget] {
        // Runs on every refresh, so any position it writes back into the window object is there
        // before the geometry below is read.
        keepWindowOnScreen(window, widget);
        // setApplying(true) is paired with setApplying(false) at the end, around every change this
        // refresher makes to the widget.
        if (windowWidget)
            windowWidget->setApplying(true);
        const QString caption = toQt(window.caption());
        if (widget->windowTitle() != caption)
            widget->setWindowTitle(caption);
        const QRect frame = widget->frameGeometry();
        const QPoint position(pixels(window.left()), pixels(window.top()));
        // Geometry is applied only to a normal window with a size; a minimized or maximized one
        // keeps what the window system gave it. The position is compared with the frame's corner
        // and the size with the client size. A fixed size is compared with minimumSize, which
        // setFixedSize sets.
        if (window.width() > 0 && window.windowState() == ui::WindowState::Normal) {
            if (frame.topLeft() != position)
                widget->move(position);
            const QSize size(pixels(window.width()), pixels(window.height()));
            if (window.fixedSize()) {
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
        // Only the minimized and maximized bits are compared, so other state flags alone do not
        // cause a reset.
        if ((widget->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) != wanted)
            widget->setWindowState(wanted);
        if (widget->isVisible() != window.visible())
            widget->setVisible(window.visible());
        if (windowWidget)
            windowWidget->setApplying(false);
    });
}

}  // namespace korvel::view
