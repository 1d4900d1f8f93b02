// The binder's lists, combo boxes and grids.
#include "view/view_binder.h"

#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QTableWidget>

#include "controls/grid.h"
#include "controls/list_controls.h"
#include "view/qt_text.h"
#include "view/twips_scale.h"

namespace korvel::view {

// A ListControl of Kind::List becomes a QListWidget. Every other kind becomes a QComboBox, and
// only EditableCombo makes it editable.
QWidget* ViewBinder::bind(ui::ListControl& list, QWidget* parent) {
    if (list.kind() == ui::ListControl::Kind::List) {
        auto* widget = new QListWidget(parent);
        // clear() and setCurrentRow() in the refresh below both emit currentRowChanged. The
        // refreshing_ check keeps row changes that happen while it is set from being written back
        // as the control's index.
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
            // Items are rebuilt only when the list of texts differs, so an unchanged list keeps
            // its items and scroll position. clear() drops the current row, which the next step
            // restores from listIndex.
            if (shown != wanted) {
                widget->clear();
                widget->addItems(wanted);
            }
            if (widget->currentRow() != static_cast<int>(list.listIndex()))
                widget->setCurrentRow(static_cast<int>(list.listIndex()));
        });
        return widget;
    }
    auto* widget = new QComboBox(parent);
    widget->setEditable(list.kind() == ui::ListControl::Kind::EditableCombo);
    // The binding number from watch is kept for the activated handler below.
    const std::size_t binding = watch(list, [this, &list, widget] {
        placeCommon(list, widget);
        QStringList wanted;
        for (const auto& entry : list.entries())
            wanted << toQt(entry.text);
        QStringList shown;
        for (int i = 0; i < widget->count(); ++i)
            shown << widget->itemText(i);
        // Same rebuild rule as the list: clear and refill only when the entry texts differ.
        if (shown != wanted) {
            widget->clear();
            widget->addItems(wanted);
        }
        if (widget->currentIndex() != static_cast<int>(list.listIndex()))
            widget->setCurrentIndex(static_cast<int>(list.listIndex()));
        // Only an editable combo has edit text to sync; a plain combo's text follows its current
        // index.
        if (widget->isEditable() && widget->currentText() != toQt(list.text()))
            widget->setEditText(toQt(list.text()));
    });
    // QComboBox::activated is emitted only for a user's choice, not for setCurrentIndex, so it
    // needs no refreshing_ check. After the control takes the index, resync is called with this
    // combo's binding.
    connect(widget, &QComboBox::activated, this, [this, &list, binding](int index) {
        list.setListIndex(index);
        resync(binding);
    });
    // editTextChanged is also emitted by setEditText and clear() in the refresh, hence the guard.
    // applyEdit splices only the changed stretch into the control's existing bytes.
    if (widget->isEditable())
        connect(widget, &QComboBox::editTextChanged, this, [this, &list](const QString& text) {
            if (!refreshing_)
                list.setText(applyEdit(list.text(), text));
        });
    return widget;
}

// Builds a read-only QTableWidget with both headers hidden. The user's cell moves go to the grid's
// row and column; the refresh sizes the table and fills it from textMatrix.
QTableWidget* ViewBinder::bind(ui::Grid& grid, QWidget* parent) {
    auto* widget = new QTableWidget(parent);
    widget->horizontalHeader()->hide();
    widget->verticalHeader()->hide();
    widget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(widget, &QTableWidget::currentCellChanged, this, [this, &grid](int row, int col) {
        // Qt reports -1 for the row or column when there is no current cell, for example after the
        // table is emptied. Such moves are ignored.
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
        // Cells in the fixed rows or columns get the palette's button brush. With fixedRows 1, for
        // example, every item in row 0 is shaded.
        const QBrush fixed = widget->palette().button();
        for (int r = 0; r < grid.rows(); ++r) {
            for (int c = 0; c < grid.cols(); ++c) {
                const QString text = toQt(grid.textMatrix(r, c));
                QTableWidgetItem* item = widget->item(r, c);
                // Items are created lazily, and the fixed-cell background is chosen only when an
                // item is first created.
                if (!item) {
                    item = new QTableWidgetItem();
                    if (r < grid.fixedRows() || c < grid.fixedCols())
                        item->setBackground(fixed);
                    widget->setItem(r, c, item);
                }
                // Text is set only when it differs, so unchanged cells are not repainted.
                if (item->text() != text)
                    item->setText(text);
            }
        }
        // Column widths and row heights are converted with pixels() and set only when they differ.
        for (int c = 0; c < grid.cols(); ++c)
            if (widget->columnWidth(c) != pixels(grid.colWidth(c)))
                widget->setColumnWidth(c, pixels(grid.colWidth(c)));
        for (int r = 0; r < grid.rows(); ++r)
            if (widget->rowHeight(r) != pixels(grid.rowHeight(r)))
                widget->setRowHeight(r, pixels(grid.rowHeight(r)));
        // rowAt(0) is the row at the top edge of the viewport. The table scrolls only when topRow
        // is a valid row that is not already there.
        const int top = static_cast<int>(grid.topRow());
        if (top >= 0 && top < widget->rowCount() && widget->rowAt(0) != top)
            widget->scrollToItem(widget->item(top, 0), QAbstractItemView::PositionAtTop);
    });
    return widget;
}

}  // namespace korvel::view
