// The worksheet window: lists the rows a scan found in the source of an
// edit window (procedures, macros, data, C functions, the heuristic scan's
// findings); choosing a row closes the worksheet and takes that window's
// editor to the row's line, and the commands that open worksheets.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "asmtools/heuristic_scan.h"
#include "asmtools/sheets_context.h"
#include "asmtools/source_tools_context.h"
#include "asmtools/worksheet_scan.h"
#include "tv/list_viewer.h"
#include "tv/window.h"

namespace asmtools {

class WorksheetWindow;
class EditWindow;

// What a worksheet lists; it names the window's heading.
enum class SheetHeading : std::uint8_t { Procedures, Functions, Macros, Data, HeuristicScan };

// " PROCEDURES      Keys: Space = GOTO" and the like, at most 40 characters.
std::string worksheetHeading(SheetHeading heading);

// The list of a worksheet's rows.
class WorksheetList : public tv::ListViewer {
public:
    WorksheetList(const tv::Rect& bounds, tv::ScrollBar* vScrollBar, std::vector<WorksheetRow> rows,
                  WorksheetWindow& window);
    std::string getText(int item, int maxWidth) const override;
    // Remembers the row; a row that leads somewhere closes the worksheet
    // and takes the source editor there.
    bool selectItem(int item) override;
    tv::Palette getPalette() const override;

private:
    std::vector<WorksheetRow> rows_;
    WorksheetWindow& window_;
};

class WorksheetWindow : public tv::Window {
public:
    // A worksheet over the edit window `source` (whose editor the chosen
    // row moves), focused on row `focusRow` (from 0).
    WorksheetWindow(const tv::Rect& bounds, SheetHeading heading, std::vector<WorksheetRow> rows, int focusRow,
                    EditWindow& source, SheetsContext& sheets);
    ~WorksheetWindow() override;
    void handleEvent(tv::Event& event) override;

    WorksheetList* list() const { return list_; }
    SheetsContext& sheets() const { return sheets_; }
    // Chosen row leading to `row`: closes the worksheet on the next event.
    void chooseTarget(const WorksheetRow& row);
    // After a choice: brings the source window forward, hands it the
    // pending jump and goes; otherwise an ordinary close.
    void close() override;

private:
    EditWindow* liveSource() const;

    SheetsContext& sheets_;
    WorksheetList* list_ = nullptr;
    EditWindow* source_;
    int sourceNumber_;
    std::string sourceFile_;
    bool chosen_ = false;
    WorksheetRow target_;
};

// The worksheet's place: the size of the editor view `editorSize`, from
// desktop row 1, one row shorter at the top and at the bottom, kept within
// the desktop and at least the smallest window size.
tv::Rect worksheetBounds(tv::Point editorSize, tv::Point desktopSize);

// The lines of an editor's text, as the scanners read them (valid until the
// text changes).
std::vector<std::string_view> editorLines(editor::TextEditor& editor);

// Runs the scan of `kind` over the editor's text and opens its worksheet
// (nothing when no row was found or a worksheet is open).
void runWorksheet(AsmEditor& editor, SheetsContext& sheets, WorksheetKind kind);
// Runs the heuristic scan; opens its worksheet focused on the first
// finding, or tells "No possible bugs found!".
void runHeuristicScan(AsmEditor& editor, SheetsContext& sheets);
// Opens a worksheet of `rows` over the editor's window; the rows become the
// program-wide rows. Null when there are none or a worksheet is open.
WorksheetWindow* openWorksheet(AsmEditor& editor, SheetsContext& sheets, SheetHeading heading,
                               std::vector<WorksheetRow> rows, int focusRow);

}  // namespace asmtools
