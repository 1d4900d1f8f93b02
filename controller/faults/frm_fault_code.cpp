/*
 * Shows the amplifier's last eight soft or hard faults with each fault's type and cause taken from
 * the code table. Form_Load restores the window geometry and loads the table file into the hidden
 * grid FlexGrid1. A log line put in Text2 is decoded by Fehler_erkennung into the visible grid
 * FlexGrid2, which looks up each fault number in FlexGrid1. Closing only hides the window and
 * saves its geometry, so the table is read again only after Form_Unload.
 */
#include "faults/frm_fault_code.h"

#include "faults/fault_log_decode.h"
#include "shell/window_geometry.h"
#include "text/basic_text.h"

namespace korvel::controller {

namespace {

const WindowGeometryKeys geometryKeys{"frmFaultLeft", "frmFaultTop", "frmFaultWidth",
                                      "frmFaultHeight"};
constexpr WindowGeometryDefaults geometryDefaults{2000, 2000, 5490, 5925};
// A window widened past widestWidth snaps back to snappedWidth, and the result grid stays
// gridHeightMargin shorter than the window.
constexpr double widestWidth = 5500;
constexpr double snappedWidth = 5490;
constexpr double designHeight = 5925;
constexpr double gridHeightMargin = 1400;
constexpr double resultRowHeight = 1400;

// Empties every cell but keeps the grid's row and column count.
void clearCells(ui::Grid& grid) {
    for (long r = 0; r < grid.rows(); ++r)
        for (long c = 0; c < grid.cols(); ++c)
            grid.setTextMatrix(r, c, "");
}

}  // namespace

frmFaultCode::frmFaultCode(SettingsStore& store, Messages& messages, std::string dataFolder)
    : store_(store), messages_(messages), dataFolder_(std::move(dataFolder)) {
    Me.setCaption("Fault Report");
    Me.hide();
    Label1.setCaption("Last 8 Failures");
    Label1.move(120, 60, 5000, 300);
    Label2.setCaption("Description as in the Alpha 87 a Manual");
    Label2.move(120, 360, 5000, 300);
    FlexGrid2.move(120, 700, 5100, designHeight - gridHeightMargin);
    lbl4.setCaption("Pfad");
    lbl4.setVisible(false);
    lblH2.setCaption("H2");
    lblH2.setVisible(false);
    lblH3.setCaption("H3");
    lblH3.setVisible(false);
    Text2.setVisible(false);
    TextBox1.setVisible(false);
    TextBox1.setMultiLine(true);
    // The code table lies outside the visible area of the window.
    FlexGrid1.move(20000, 20000, 4500, 3000);
    FlexGrid1.setVisible(false);
    mnu_close.setCaption("Close Window");

    Me.onResize = [this] { Form_Resize(); };
    Me.onClose = [this] { mnu_close_Click(); };
    mnu_close.onClick = [this] { mnu_close_Click(); };
}

void frmFaultCode::load() {
    // Form_Load runs only on the first load after construction or after Form_Unload; showing and
    // then hiding leaves the window hidden.
    if (!loaded_)
        Form_Load();
    Me.show();
    Me.hide();
}

void frmFaultCode::Form_Load() {
    loaded_ = true;
    restoreWindowGeometry(Me, store_, geometryKeys, geometryDefaults);
    LoadCodeTable();
}

void frmFaultCode::LoadCodeTable() {
    // Clearing first keeps cells from an earlier file from surviving a reload that yields fewer
    // cells.
    clearCells(FlexGrid1);
    FlexGrid1.setRows(codeTableRows);
    // The grid has four columns while filling, so the cells go four to a row; it is cut to three
    // columns afterwards, which leaves out each row's fourth cell.
    FlexGrid1.setCols(4);
    lbl4.setCaption(dataFolder_ + "/AlphaFaultCodes.csv");
    TextBox1.setText("");

    const FaultCodeFile file = readFaultCodeFile(lbl4.caption());
    loadError_ = file.error;
    // On an error, lblH3 shows the number and the table stays empty, so every fault decoded later
    // gets an empty type and cause.
    if (file.error != FaultCodeError::None) {
        lblH3.setCaption(text::decimal(static_cast<int>(file.error)));
        lblH2.setCaption("Error Nr.");
        messages_.show(faultCodeErrorMessage(file.error), Me.caption(), style::critical);
        FlexGrid1.setCols(3);
        return;
    }
    TextBox1.setText(faultCodeWorkText(file.content));

    const std::vector<std::string> cells = semicolonCells(TextBox1.text());
    std::size_t next = 0;
    // Cells fill row by row from row 0 until the rows or the cells run out; decodeInto reads row
    // r's cells 1 and 2 as type and cause.
    for (long r = 0; r < codeTableRows && next < cells.size(); ++r)
        for (long c = 0; c < 4 && next < cells.size(); ++c)
            FlexGrid1.setTextMatrix(r, c, cells[next++]);
    for (long r = 1; r < codeTableRows; ++r)
        FlexGrid1.setRowHeight(r, 1400);
    FlexGrid1.setColWidth(0, 500);
    FlexGrid1.setColWidth(1, 1000);
    FlexGrid1.setColWidth(2, 3000);
    FlexGrid1.setCols(3);
    TextBox1.setText("");
}

void frmFaultCode::Fehler_erkennung() {
    // decodeInto empties Text2 at the end, so after a soft log the hard test sees an empty text,
    // and each line is decoded only once.
    if (faultLogKind(Text2.text()) == FaultLogKind::Soft)
        decodeInto("Last 8 Soft Faults (8 = Last)");
    if (faultLogKind(Text2.text()) == FaultLogKind::Hard)
        decodeInto("Last 8 Hard Faults (8 = Last)");
}

void frmFaultCode::decodeInto(const std::string& heading) {
    TextBox1.setText(faultLogWorkText(Text2.text()));
    Label1.setCaption(heading);

    clearCells(FlexGrid2);
    FlexGrid2.setRows(9);
    FlexGrid2.setCols(2);
    FlexGrid2.setColWidth(0, 500);
    FlexGrid2.setColWidth(1, 700);
    const auto numbers = decodeFaultNumbers(TextBox1.text());
    for (long i = 1; i <= 8; ++i) {
        const auto& number = numbers[static_cast<std::size_t>(i - 1)];
        if (number)
            FlexGrid2.setTextMatrix(i, 1, text::decimal(*number));
    }

    FlexGrid2.setCols(4);
    FlexGrid2.setColWidth(2, 600);
    FlexGrid2.setColWidth(3, 3000);
    FlexGrid2.setTextMatrix(0, 0, "Fault");
    FlexGrid2.setTextMatrix(0, 1, "Fault Nr");
    FlexGrid2.setTextMatrix(0, 2, "F Type");
    FlexGrid2.setTextMatrix(0, 3, "Cause");
    for (long i = 1; i <= 8; ++i) {
        FlexGrid2.setTextMatrix(i, 0, text::decimal(i));
        FlexGrid2.setRowHeight(i, resultRowHeight);
    }

    // A row without a fault number (missing or unreadable) gets no type and cause, and so
    // does a negative number (row 0 holds the file's first line) or one beyond the table.
    for (long i = 1; i <= 8; ++i) {
        const std::string number = FlexGrid2.textMatrix(i, 1);
        if (number.empty())
            continue;
        // Example: fault number 5 gives k = 6, so its type and cause come from code-table row 6,
        // columns 1 and 2.
        const long k = static_cast<long>(text::numberValue(number)) + 1;
        if (k < 1)
            continue;
        FlexGrid2.setTextMatrix(i, 2, FlexGrid1.textMatrix(k, 1));
        FlexGrid2.setTextMatrix(i, 3, FlexGrid1.textMatrix(k, 2));
    }

    FlexGrid2.setTopRow(8);
    // Both inputs are emptied, so a later call without a new line decodes nothing.
    Text2.setText("");
    TextBox1.setText("");
}

void frmFaultCode::Form_Resize() {
    if (Me.windowState() == ui::WindowState::Minimized)
        return;
    // Example: a window dragged to 6000 wide is set back to 5490, while one at most 5500 wide
    // keeps its width.
    if (Me.width() > widestWidth)
        Me.setSize(snappedWidth, Me.height());
    // Only growth past the design height stretches FlexGrid2 to 1400 less than the window; a
    // shorter window leaves the grid as it was.
    if (Me.height() > designHeight)
        FlexGrid2.setHeight(Me.height() - gridHeightMargin);
}

void frmFaultCode::saveGeometry() {
    saveWindowGeometry(Me, store_, geometryKeys);
}

void frmFaultCode::Form_Unload() {
    // Unloading a window that is not loaded saves nothing, so the geometry is saved once per load.
    if (!loaded_)
        return;
    saveGeometry();
    loaded_ = false;
    Me.hide();
}

void frmFaultCode::mnu_close_Click() {
    // Closing hides without unloading, so loaded_ stays true and the next load does not read the
    // code table again.
    saveGeometry();
    Me.hide();
}

}  // namespace korvel::controller
