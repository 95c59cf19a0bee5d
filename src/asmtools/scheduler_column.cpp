#include "asmtools/scheduler_column.h"

#include <algorithm>

#include "asmtools/asm_editor.h"
#include "editor/editor_context.h"
#include "editor/text_storage.h"
#include "tv/message_box.h"

namespace asmtools {
namespace {

void show(AsmEditor& editor, SchedulerRecord& sched, std::string_view text, std::uint16_t flags) {
    if (sched.showMessage) sched.showMessage(text, flags);
    else if (tv::Program* p = editor.program()) tv::messageBox(*p, text, flags);
}

std::string rowText(const ScheduleResult& r, std::uint8_t cycle, const AsmRowInfo& info) {
    if (!info.opcode) return std::string(kNoInstructionText);
    if (r.pipe == Pipe::Unknown) return std::string(kUnknownText);
    return scheduleText(r, cycle);
}

}  // namespace

std::string loadPipelineTable(SchedulerRecord& sched) {
    PipelineFileResult read = readPipelineFile(sched.programDir);
    sched.table = read.table;
    return read.message;
}

bool isLabelRow(const RowCells& row, int limit) {
    const int n = std::min<int>(limit, static_cast<int>(row.size()));
    int i = 0;
    while (i < n && row[static_cast<std::size_t>(i)].ch == U' ') ++i;
    char32_t last = 0;
    for (; i < n && row[static_cast<std::size_t>(i)].ch != U' '; ++i) last = row[static_cast<std::size_t>(i)].ch;
    return last == U':';
}

void writeSchedulerArea(RowCells& row, int start, std::string_view text, std::uint8_t textAttr,
                        std::uint8_t blankAttr) {
    if (start < 0) start = 0;
    int width = 0;
    for (const RowCell& c : row) width += c.width;
    if (start >= width) return;
    std::size_t keep = 0;
    int x = 0;
    while (keep < row.size() && x + row[keep].width <= start) x += row[keep++].width;
    if (keep < row.size() && x < start) {  // half a wide character stays as a blank
        row[keep] = RowCell{U' ', row[keep].attr, 1};
        ++keep;
        ++x;
    }
    row.resize(keep);
    for (std::size_t k = 0; x < width; ++x, ++k) {
        const bool isText = k < text.size() && k < static_cast<std::size_t>(kSchedulerTextWidth);
        row.push_back(isText ? RowCell{static_cast<unsigned char>(text[k]), textAttr, 1} : RowCell{U' ', blankAttr, 1});
    }
}

void scheduleSourceRow(SchedulerRecord& sched, RowCells& row, const AsmRowInfo& info,
                       const ScheduledRowPlace& place, char delimiter) {
    const int start = place.scrollColumn + schedulerColumn(place.viewWidth) - 1;
    const ResetMode m = sched.mode;
    if (place.firstOfDrawing && place.rowsDrawn > 1) sched.state.reset();
    if (place.bookmarked && (m == ResetMode::B || m == ResetMode::LB)) sched.state.reset();
    if ((m == ResetMode::L || m == ResetMode::LB) && isLabelRow(row, start)) sched.state.reset();

    ScheduleResult result;
    if (info.opcode && toInt(*info.opcode) < kPipelineRecords) {
        const InstructionOperands ops = splitOperands(info.afterOpcode, delimiter);
        const ChosenTiming timing =
            chooseTiming(sched.table.of(*info.opcode), classifyOperand(ops.first), classifyOperand(ops.second));
        result = scheduleInstruction(sched.state, timing);
    }
    if (place.topRow)
        writeSchedulerArea(row, start, schedulerHeading(m), kSchedulerHeadingAttr, kSchedulerHeadingAttr);
    else
        writeSchedulerArea(row, start, rowText(result, sched.state.cycle, info), kSchedulerTextAttr,
                           kSchedulerClearAttr);
}

void toggleScheduler(AsmEditor& editor, SchedulerRecord& sched) {
    SourceToolsContext& tools = editor.tools();
    const bool on = !tools.schedulerOn;
    if (on) {
        if (!sched.announced) {
            sched.announced = true;
            show(editor, sched, kSchedulerNotice, tv::mfInformation | tv::mfOKButton);
        }
        std::string message = std::move(sched.pendingMessage);
        sched.pendingMessage.clear();
        if (!sched.table.loaded) message = loadPipelineTable(sched);
        if (!message.empty()) show(editor, sched, message, tv::mfWarning | tv::mfOKButton);
    }
    tools.schedulerOn = on;
    editor::EditorSettings& settings = editor.context().settings;
    settings.schedulerShown = on;
    settings.schedulerTextWidth = schedulerColumn(editor.size().x);
    editor.beginUpdate();
    editor.keepCursorVisible(false);
    editor.requestRedraw(editor::kRedrawAll);
    editor.endUpdate();
}

void stepSchedulerReset(AsmEditor& editor, SchedulerRecord& sched) {
    sched.mode = nextResetMode(sched.mode);
    editor.beginUpdate();
    editor.requestRedraw(editor::kRedrawAll);
    editor.endUpdate();
}

void installSchedulerServices(SourceToolsContext& tools, editor::EditorContext& editorContext,
                              SchedulerRecord& sched) {
    SourceToolServices& s = tools.services;
    s.toggleScheduler = [&sched](AsmEditor& e) { toggleScheduler(e, sched); };
    s.stepSchedulerReset = [&sched](AsmEditor& e) { stepSchedulerReset(e, sched); };
    s.scheduleRow = [&sched, &editorContext](RowCells& row, const AsmRowInfo& info, const ScheduledRowPlace& place) {
        editorContext.settings.schedulerTextWidth = schedulerColumn(place.viewWidth);
        scheduleSourceRow(sched, row, info, place, editorContext.settings.commentDelimiter);
    };
}

}  // namespace asmtools
