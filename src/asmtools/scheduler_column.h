// The instruction scheduler column beside an assembly source: the
// filling-in of one drawn row and the two switches (on/off and the reset
// mode).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "asmtools/mca_runner.h"
#include "asmtools/pipeline_table.h"
#include "asmtools/row_cells.h"
#include "asmtools/scheduler.h"
#include "asmtools/scheduler_record.h"
#include "asmtools/source_tools_context.h"

namespace asmtools {

class AsmEditor;

inline constexpr std::string_view kSchedulerNotice =
    "Reading pipelining information...\rNB! I.S. is far from finished, and not very useful right now.";

inline constexpr std::uint8_t kSchedulerHeadingAttr = 0x0F;  // white on black
inline constexpr std::uint8_t kSchedulerTextAttr = 0x0B;     // light cyan on black
inline constexpr std::uint8_t kSchedulerClearAttr = 0x00;    // black
inline constexpr int kSchedulerTextWidth = 25;
// A line the assembler took whose instructions llvm-mca refused.
inline constexpr std::string_view kLeftOutText = " left out";

// The processor the Options choice names for the dual-pipe scheduler.
inline constexpr std::string_view kDualPipeProcessor = "pentium (dual pipe)";

// Fills in the modern scheduler's column of a row.
void scheduleModernRow(SchedulerRecord& sched, RowCells& row, const ScheduledRowPlace& place, char delimiter);

// Called when the program is idle: true when new llvm-mca results arrived
// (the source views then draw anew); shows a failure once.
bool takeModernResults(SchedulerRecord& sched);

// Reads PIPELINE.INI from the record's program directory into its table;
// returns the warning or error text (empty when all went well). A missing
// file leaves the table unloaded, so the next switch-on tries again.
std::string loadPipelineTable(SchedulerRecord& sched);

// True when the first blank-delimited word of the row's first `limit`
// cells ends in ":".
bool isLabelRow(const RowCells& row, int limit);

// Replaces the row's cells from text column `start` to its end with `text`
// in `textAttr` followed by blanks in `blankAttr` (at most 25 characters
// of text). The row keeps its display width.
void writeSchedulerArea(RowCells& row, int start, std::string_view text, std::uint8_t textAttr,
                        std::uint8_t blankAttr);

// Schedules the row's instruction (if any) and fills in its column.
void scheduleSourceRow(SchedulerRecord& sched, RowCells& row, const AsmRowInfo& info,
                       const ScheduledRowPlace& place, char delimiter);

// Command 243: the column on or off; the first switch-on says what the
// scheduler is and reads the table when it is not loaded.
void toggleScheduler(AsmEditor& editor, SchedulerRecord& sched);
// Command 244: the next reset mode.
void stepSchedulerReset(AsmEditor& editor, SchedulerRecord& sched);

}  // namespace asmtools
