/*
 * Keeps a grid's cell texts, column widths and row heights in vectors sized together by resize,
 * which every size change goes through; the accessors check bounds, returning empty text or zero
 * size outside the grid and ignoring writes there.
 */
#include "controls/grid.h"

namespace korvel::ui {

namespace {
constexpr double defaultColWidth = 960;
constexpr double defaultRowHeight = 240;
}  // namespace

Grid::Grid(std::string name, long rows, long cols) : Control(std::move(name)) {
    resize(rows, cols);
}

// Negative counts become zero, and changed() runs even when the size stays the same.
void Grid::resize(long rows, long cols) {
    rows_ = rows < 0 ? 0 : rows;
    cols_ = cols < 0 ? 0 : cols;
    // Rows are sized first, so every row, old or new, is then fitted to the column count.
    cells_.resize(static_cast<std::size_t>(rows_));
    for (auto& line : cells_)
        line.resize(static_cast<std::size_t>(cols_));
    // Only added columns and rows take the defaults; existing widths and heights stay.
    colWidths_.resize(static_cast<std::size_t>(cols_), defaultColWidth);
    rowHeights_.resize(static_cast<std::size_t>(rows_), defaultRowHeight);
    changed();
}

void Grid::setRows(long rows) {
    resize(rows, cols_);
}
void Grid::setCols(long cols) {
    resize(rows_, cols);
}

std::string Grid::textMatrix(long row, long col) const {
    if (!inside(row, col))
        return {};
    return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void Grid::setTextMatrix(long row, long col, std::string text) {
    if (!inside(row, col))
        return;
    assign(cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)], std::move(text));
}

double Grid::colWidth(long col) const {
    return col >= 0 && col < cols_ ? colWidths_[static_cast<std::size_t>(col)] : 0;
}

void Grid::setColWidth(long col, double twips) {
    if (col >= 0 && col < cols_)
        assign(colWidths_[static_cast<std::size_t>(col)], twips);
}

double Grid::rowHeight(long row) const {
    return row >= 0 && row < rows_ ? rowHeights_[static_cast<std::size_t>(row)] : 0;
}

void Grid::setRowHeight(long row, double twips) {
    if (row >= 0 && row < rows_)
        assign(rowHeights_[static_cast<std::size_t>(row)], twips);
}

}  // namespace korvel::ui
