// The grid: rows and columns of cell texts with fixed header rows and columns, column widths
// and row heights in twips, the current cell and the top visible row. Growing keeps existing
// cells; shrinking drops the cut-off ones. Out-of-range cells read as empty and ignore writes.
#pragma once

#include <string>
#include <vector>

#include "controls/control.h"

namespace korvel::ui {

class Grid : public Control {
  public:
    explicit Grid(std::string name = {}, long rows = 2, long cols = 2);

    long rows() const { return rows_; }
    long cols() const { return cols_; }
    void setRows(long rows);
    void setCols(long cols);
    long fixedRows() const { return fixedRows_; }
    long fixedCols() const { return fixedCols_; }
    void setFixedRows(long v) { assign(fixedRows_, v); }
    void setFixedCols(long v) { assign(fixedCols_, v); }

    std::string textMatrix(long row, long col) const;
    void setTextMatrix(long row, long col, std::string text);

    double colWidth(long col) const;
    void setColWidth(long col, double twips);
    double rowHeight(long row) const;
    void setRowHeight(long row, double twips);

    // The current cell, which `text` and `setText` address.
    long row() const { return row_; }
    long col() const { return col_; }
    void setRow(long v) { assign(row_, v); }
    void setCol(long v) { assign(col_, v); }
    std::string text() const { return textMatrix(row_, col_); }
    void setText(std::string text) { setTextMatrix(row_, col_, std::move(text)); }

    long topRow() const { return topRow_; }
    void setTopRow(long v) { assign(topRow_, v); }

  private:
    bool inside(long row, long col) const {
        return row >= 0 && row < rows_ && col >= 0 && col < cols_;
    }
    void resize(long rows, long cols);

    long rows_ = 0, cols_ = 0;
    long fixedRows_ = 1, fixedCols_ = 1;
    long row_ = 1, col_ = 1, topRow_ = 1;
    std::vector<std::vector<std::string>> cells_;
    std::vector<double> colWidths_, rowHeights_;
};

}  // namespace korvel::ui
