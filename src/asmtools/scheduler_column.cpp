/*
 * Writes timing text over the right-hand part of each drawn source row. scheduleSourceRow is the
 * way in: with no processor named it applies the table rules, carrying sched.state from row to
 * row, and otherwise passes the row to scheduleModernRow, which asks llvm-mca about the code once
 * per drawing and reads each row from the stored outcome. Rows must therefore arrive in order,
 * with firstOfDrawing set on the first. Both ways end in writeSchedulerArea, and the two commands
 * at the end change the switches and request a full redraw.
 */
#include "asmtools/scheduler_column.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "asmtools/asm_editor.h"
#include "editor/editor_context.h"
#include "editor/text_storage.h"
#include "tv/message_box.h"

namespace asmtools {
namespace {

void show(AsmEditor& editor, std::string_view text, std::uint16_t flags) { editor.sourceHost().showMessage(text, flags); }

std::string rowText(const ScheduleResult& r, std::uint8_t cycle, const AsmRowInfo& info) {
    if (!info.opcode) return std::string(kNoInstructionText);
    if (r.pipe == Pipe::Unknown) return std::string(kUnknownText);
    return scheduleText(r, cycle);
}

}  // namespace

std::string loadPipelineTable(SchedulerRecord& sched) {
    PipelineFileResult read = readPipelineFile(sched.programDir);
    // The old table is replaced even when the read failed; `loaded` then tells the two cases
    // apart.
    sched.table = read.table;
    return read.message;
}

bool isLabelRow(const RowCells& row, int limit) {
    const int n = std::min<int>(limit, static_cast<int>(row.size()));
    int i = 0;
    while (i < n && row[static_cast<std::size_t>(i)].ch == U' ') ++i;
    // Holds the last character of the first word, and stays 0 for a blank row. "start: nop" is a
    // label row, "start :" is not, since the word ends at the blank.
    char32_t last = 0;
    for (; i < n && row[static_cast<std::size_t>(i)].ch != U' '; ++i) last = row[static_cast<std::size_t>(i)].ch;
    return last == U':';
}

void writeSchedulerArea(RowCells& row, int start, std::string_view text, std::uint8_t textAttr,
                        std::uint8_t blankAttr) {
    if (start < 0) start = 0;
    // The width is measured before cells are cut off, so the row can be refilled to exactly the
    // same width. A row that ends at or before `start` is left as it is.
    int width = 0;
    for (const RowCell& c : row) width += c.width;
    if (start >= width) return;
    std::size_t keep = 0;
    int x = 0;
    while (keep < row.size() && x + row[keep].width <= start) x += row[keep++].width;
    // With start 10 and a wide character on columns 9 and 10, x stops at 9: column 9 becomes a
    // blank and the text begins at 10.
    if (keep < row.size() && x < start) {  // half a wide character stays as a blank
        row[keep] = RowCell{U' ', row[keep].attr, 1};
        ++keep;
        ++x;
    }
    row.resize(keep);
    for (std::size_t k = 0; x < width; ++x, ++k) {
        const bool isText = k < text.size() && k < static_cast<std::size_t>(kSchedulerTextWidth);
        // Each byte becomes one cell. The cast to unsigned char keeps bytes above 127 from turning
        // into huge character values where char is signed.
        row.push_back(isText ? RowCell{static_cast<unsigned char>(text[k]), textAttr, 1} : RowCell{U' ', blankAttr, 1});
    }
}

void scheduleSourceRow(SchedulerRecord& sched, RowCells& row, const AsmRowInfo& info,
                       const ScheduledRowPlace& place, char delimiter) {
    if (!sched.cpu.empty()) {
        scheduleModernRow(sched, row, place, delimiter);
        return;
    }
    // Turns the column's place in the view into a column of the whole row: scrolled by 10 with
    // schedulerColumn giving 55, start is 64.
    const int start = place.scrollColumn + schedulerColumn(place.viewWidth) - 1;
    const ResetMode m = sched.mode;
    // A drawing of a single row does not reset here, but goes on from the state left by the
    // drawing before.
    if (place.firstOfDrawing && place.rowsDrawn > 1) sched.state.reset();
    if (place.bookmarked && (m == ResetMode::B || m == ResetMode::LB)) sched.state.reset();
    // Resets come before scheduling, so an instruction on the label line itself is the first of
    // the new count. The row must still hold its source text here, as the column is written over
    // it below.
    if ((m == ResetMode::L || m == ResetMode::LB) && isLabelRow(row, start)) sched.state.reset();

    ScheduleResult result;
    // The bound is tested first because PipelineTable::of throws for a number outside the table.
    if (info.opcode && toInt(*info.opcode) < kPipelineRecords) {
        const InstructionOperands ops = splitOperands(info.afterOpcode, delimiter);
        const ChosenTiming timing =
            chooseTiming(sched.table.of(*info.opcode), classifyOperand(ops.first), classifyOperand(ops.second));
        result = scheduleInstruction(sched.state, timing);
    }
    // The heading hides the top row's own timing, but its instruction has already been scheduled
    // and counts for the rows below.
    if (place.topRow)
        writeSchedulerArea(row, start, schedulerHeading(m), kSchedulerHeadingAttr, kSchedulerHeadingAttr);
    else
        writeSchedulerArea(row, start, rowText(result, sched.state.cycle, info), kSchedulerTextAttr,
                           kSchedulerClearAttr);
}

namespace {

constexpr int kModernWindow = 2000;  // lines above and below the cursor a procedure is looked for in

// The lines the modern scheduler analyses for this drawing, and what is known of them.
void prepareModernDrawing(SchedulerRecord& sched, const ScheduledRowPlace& place, char delimiter) {
    const editor::TextStorage& text = *place.text;
    const std::int32_t count = text.lineCount().value();
    const std::int32_t from = std::max(0, place.cursorLine - kModernWindow);
    const std::int32_t to = std::min(count, place.cursorLine + kModernWindow);
    std::vector<std::string_view> lines;
    lines.reserve(static_cast<std::size_t>(std::max(0, to - from)));
    for (std::int32_t l = from; l < to; ++l) lines.push_back(text.lineText(editor::LineIndex{l}));
    LineRange range;
    if (place.blockShown) {
        range = {place.blockFirst - from, place.blockLast - from};
    } else {
        range = procedureAround(lines, place.cursorLine - from,
                                place.functionWords ? *place.functionWords : defaultFunctionWords(),
                                place.att ? '#' : delimiter);
    }
    McaRequest request;
    request.cpu = sched.cpu;
    request.handInput = buildMcaInput(lines, range, place.att, delimiter);
    // Back to line numbers of the whole text, which modernRowText compares with the drawn line.
    for (std::int32_t& l : request.handInput.sourceLines) l += from;
    range.first += from;
    range.last += from;
    if (place.assembler && place.assembler->style != McaAssembler::Style::None) {
        // The assembler reads the whole text, with its includes, defines and macros.
        request.assembler = *place.assembler;
        request.extension = std::filesystem::path(place.fileName).extension().string();
        request.range = range;
        for (editor::LineIndex l{0}; l < text.lineCount(); ++l) {
            request.sourceText += text.lineText(l);
            request.sourceText += '\n';
        }
    }
    if (!sched.mca) sched.mca = std::make_unique<McaRunner>(sched.mcaProgram);
    sched.modern.outcome = sched.mca->lookup(request);
    const std::string file(place.fileName);
    // A reference, so the assignments below replace the stored outcome that the rows read.
    McaOutcome& now = sched.modern.outcome;
    // Earlier figures are reused only for the same file and only if they came from the assembler.
    const bool haveLast = sched.modern.lastFile == file && sched.modern.lastReady.assembled;
    if (now.state == McaOutcome::State::Ready && now.assembled) {
        sched.modern.lastReady = now;
        sched.modern.lastFile = file;
    } else if (now.state == McaOutcome::State::Pending && haveLast) {
        // The figures that came in last stay until the new ones are in.
        now = sched.modern.lastReady;
        // The copied outcome says Ready; setting it back to Pending keeps "working" in the heading
        // while the old figures show.
        now.state = McaOutcome::State::Pending;
    } else if (now.state == McaOutcome::State::Ready && now.assemblerRefused && haveLast) {
        // A text the assembler refuses (a line being typed) keeps the figures it gave before.
        now = sched.modern.lastReady;
    }
    sched.modern.range = range;
    sched.modern.input = std::move(request.handInput);
}

// Several instructions of one line (a macro's) show together: their
// micro-operations and reciprocal throughputs added, the longest latency.
std::optional<McaFigures> lineFigures(const McaOutcome& o, std::int32_t line, bool& refused) {
    std::optional<McaFigures> sum;
    double throughput = 0;
    int count = 0;
    for (std::size_t k = 0; k < o.lines.size() && k < o.figures.size(); ++k) {
        if (o.lines[k] != line) continue;
        if (!o.figures[k]) {
            // Only noted: figures of other instructions on the line are still added up, and
            // callers look at the sum first.
            refused = true;
            continue;
        }
        const McaFigures& f = *o.figures[k];
        if (!sum) sum = McaFigures{};
        sum->uops += f.uops;
        sum->latency = std::max(sum->latency, f.latency);
        throughput += std::strtod(f.rthroughput.c_str(), nullptr);
        // A lone instruction keeps its throughput text unchanged. Two with latencies 3 and 5 and
        // throughputs 0.50 and 1.00 give latency 5 and "1.50".
        if (++count == 1) sum->rthroughput = f.rthroughput;
    }
    if (sum && count > 1) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.2f", throughput);
        sum->rthroughput = buf;
    }
    return sum;
}

std::string modernRowText(const SchedulerRecord& sched, std::int32_t line) {
    const auto& m = sched.modern;
    // Lines outside the analysed range get empty text, which leaves their column blank.
    if (!m.range.contains(line)) return {};
    const bool handLine = std::find(m.input.sourceLines.begin(), m.input.sourceLines.end(), line) != m.input.sourceLines.end();
    bool refused = false;
    switch (m.outcome.state) {
    case McaOutcome::State::Pending:
        // Assembled figures in a pending outcome are the ones kept from the last finished run.
        if (m.outcome.assembled)
            if (const auto f = lineFigures(m.outcome, line, refused)) return mcaRowText(*f);
        return handLine ? " ..." : std::string(kNoInstructionText);
    case McaOutcome::State::Failed: return handLine ? std::string(kUnknownText) : std::string(kNoInstructionText);
    case McaOutcome::State::Ready: break;
    }
    if (const auto f = lineFigures(m.outcome, line, refused)) return mcaRowText(*f);
    // Code the assembler took is never unknown: what llvm-mca refused is left out.
    if (refused) return m.outcome.assembled ? std::string(kLeftOutText) : std::string(kUnknownText);
    if (m.outcome.assembled) return std::string(kNoInstructionText);
    return handLine ? std::string(kUnknownText) : std::string(kNoInstructionText);
}

std::string modernHeading(const SchedulerRecord& sched) {
    const McaOutcome& o = sched.modern.outcome;
    switch (o.state) {
    case McaOutcome::State::Pending: return " " + sched.cpu + ": working";
    case McaOutcome::State::Failed: return " " + sched.cpu + ": llvm-mca failed";
    case McaOutcome::State::Ready: break;
    }
    // The count of left-out instructions takes the place of the usual summary, as in " 3.50 c/it,
    // 2 left out".
    if (o.leftOut > 0) {
        char buf[64];
        std::snprintf(buf, sizeof buf, " %.2f c/it, %d left out", o.cyclesPerIteration, o.leftOut);
        return buf;
    }
    return mcaSummaryText(McaReport{{}, o.cyclesPerIteration, o.bottleneck});
}

}  // namespace

void scheduleModernRow(SchedulerRecord& sched, RowCells& row, const ScheduledRowPlace& place, char delimiter) {
    const int start = place.scrollColumn + schedulerColumn(place.viewWidth) - 1;
    // Done once per drawing, at its first row; later rows read what this stored in sched.modern.
    if (place.firstOfDrawing && place.text) prepareModernDrawing(sched, place, delimiter);
    if (place.topRow)
        writeSchedulerArea(row, start, modernHeading(sched), kSchedulerHeadingAttr, kSchedulerHeadingAttr);
    else
        writeSchedulerArea(row, start, modernRowText(sched, place.line), kSchedulerTextAttr, kSchedulerClearAttr);
}

bool takeModernResults(SchedulerRecord& sched) {
    if (!sched.mca || !sched.mca->takeFresh()) return false;
    return true;
}

void toggleScheduler(AsmEditor& editor, SchedulerRecord& sched) {
    SourceToolsContext& tools = editor.tools();
    const bool on = !tools.schedulerOn;
    if (on) {
        // The notice is shown at the first switch-on only.
        if (!sched.announced) {
            sched.announced = true;
            show(editor, kSchedulerNotice, tv::mfInformation | tv::mfOKButton);
        }
        // A message kept from earlier is moved out and cleared so that it shows once; a new read
        // of the table replaces it.
        std::string message = std::move(sched.pendingMessage);
        sched.pendingMessage.clear();
        if (!sched.table.loaded) message = loadPipelineTable(sched);
        if (!message.empty()) show(editor, message, tv::mfWarning | tv::mfOKButton);
    }
    tools.schedulerOn = on;
    editor::EditorSettings& settings = editor.context().settings;
    settings.schedulerShown = on;
    // The settings are updated before keepCursorVisible is called, so the editor already has the
    // new column state by then.
    settings.schedulerTextWidth = schedulerColumn(editor.size().x);
    editor.beginUpdate();
    editor.keepCursorVisible(false);
    editor.requestRedraw(editor::kRedrawAll);
    editor.endUpdate();
}

void stepSchedulerReset(AsmEditor& editor, SchedulerRecord& sched) {
    // The mode decides which rows restart the count, so the text of any row may change and all are
    // redrawn.
    sched.mode = nextResetMode(sched.mode);
    editor.beginUpdate();
    editor.requestRedraw(editor::kRedrawAll);
    editor.endUpdate();
}

}  // namespace asmtools
