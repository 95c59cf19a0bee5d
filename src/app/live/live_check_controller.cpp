/*
 * Checks the focused source in the background, driven by the idle passes. Each pass takes a
 * finished result, refreshes the status text and then decides whether the text has rested long
 * enough to be sent to the checker. The seen fields time that pause; the checked fields name the
 * text last handled, and a result is used only while editor, file and change count still match it.
 * Edits and stop cancel the checker, and a later pass starts again.
 */
#include "app/live/live_check_controller.h"

#include <algorithm>
#include <filesystem>

#include "app/settings/tool_user_settings.h"
#include "asmtools/asm_editor.h"
#include "toolchain/source_includes.h"
#include "toolchain/tool_files.h"
#include "tv/command_codes.h"

namespace app {

namespace {

// While a check may start or is running the program looks in this often.
constexpr int kBusyIdleMs = 50;
constexpr int kQuietIdleMs = 500;

// The text as the tool gets it, or nothing (`tooLarge`) when its lines pass
// `limit` bytes: measured first, so a large text is never copied.
std::string textOf(const editor::TextStorage& text, std::size_t limit, bool& tooLarge) {
    // Each line counts one byte more for the line feed added below: lines of 3 and 5 bytes measure
    // 10. A size equal to the limit still passes.
    std::size_t size = 0;
    for (editor::LineIndex i{0}; i < text.lineCount(); ++i) {
        size += text.lineText(i).size() + 1;
        if (size > limit) {
            tooLarge = true;
            return {};
        }
    }
    tooLarge = false;
    std::string out;
    out.reserve(size);
    for (editor::LineIndex i{0}; i < text.lineCount(); ++i) {
        out.append(text.lineText(i));
        out += '\n';
    }
    return out;
}

// Turns the tool's lines, counted from 1, into the editor's, counted from 0. Messages about other
// files are only counted. The text must be the one that was checked, because the code lines are
// hashed from it.
asmtools::LiveMarks marksFrom(const toolchain::LiveCheckResult& result, const editor::TextStorage& text) {
    asmtools::LiveMarks m;
    for (const toolchain::LiveDiagnostic& d : result.diagnostics) {
        if (d.file != result.source) {
            ++m.elsewhere;
            continue;
        }
        const std::int32_t line = d.line > 0 ? static_cast<std::int32_t>(d.line - 1) : 0;
        // One mark a line: an error outranks a warning, else the first message.
        auto it = std::find_if(m.marks.begin(), m.marks.end(), [&](const asmtools::LiveMark& x) { return x.line == line; });
        // Every kind other than Warning counts as an error.
        const bool error = d.kind != toolchain::MessageKind::Warning;
        if (it == m.marks.end()) m.marks.push_back({line, error, d.text});
        else if (error && !it->error) *it = {line, error, d.text};
    }
    std::sort(m.marks.begin(), m.marks.end(), [](const auto& a, const auto& b) { return a.line < b.line; });
    m.haveCode = result.haveCode;
    for (const toolchain::CodeLine& c : result.code) {
        const std::int32_t line = static_cast<std::int32_t>(c.line - 1);
        // Code for lines outside the text is dropped before lineText is asked for them; a line
        // number of 0 becomes -1 and goes too.
        if (line < 0 || line >= text.lineCount().value()) continue;
        m.code.push_back({line, c.address, c.bytes, asmtools::lineHash(text.lineText(editor::LineIndex{line}))});
    }
    std::sort(m.code.begin(), m.code.end(), [](const auto& a, const auto& b) { return a.line < b.line; });
    return m;
}

}  // namespace

// The records are references, so changed settings are seen on the next pass, and what they refer
// to must outlive the controller.
LiveCheckController::LiveCheckController(Host& host, LiveRecords records) : host_(host), r_(records) {}

void LiveCheckController::addCommands(CommandDispatcher& table) {
    table.add(cmd::SearchNextLiveMessage, [this](tv::CommandCode) { goToMarked(true); });
    table.add(cmd::SearchPreviousLiveMessage, [this](tv::CommandCode) { goToMarked(false); });
    table.add(cmd::ToggleCodeColumn, [this](tv::CommandCode) { toggleCodeColumn(); });
}

bool LiveCheckController::wanted(const asmtools::AsmEditor& editor) const {
    // A text coloured as assembly or C (by its file's ending) that has a file name.
    return r_.settings.editing.liveChecks && !editor.fileName.empty() && r_.sourceTools.source.colouring &&
           !toolchain::isIncludeFileName(editor.fileName, false);
}

// The checked fields can stay as they are: the idle pass knows the new text by its change count.
void LiveCheckController::textEdited() { checker_.cancel(); }

void LiveCheckController::stop() {
    checker_.cancel();
    // The same text now counts as unchecked, so a later pass that finds the tools free checks it
    // again.
    checkedOnce_ = false;
}

void LiveCheckController::idle() {
    // Taken before the notice is built, so new marks reach the status line on the same pass.
    takeResult();
    asmtools::AsmEditor* editor = host_.focusedSourceEditor();
    if (editor) editor->showCodeColumn(codeColumn_);
    updateNotice(editor);
    // A debugging session sets the interval itself.
    if (host_.toolsInUse()) return;
    if (!editor || !wanted(*editor)) {
        // With nothing to check here, the quick pace is kept only while an earlier check still has
        // a result to fetch.
        pollOften(checker_.busy());
        return;
    }
    const std::uint64_t count = editor->core().text().changeCount();
    const Clock::time_point now = Clock::now();
    // With a pause of 800 ms, a newly focused editor gets a time 800 ms in the past, so the test
    // below passes at once. An edit sets the time to now, and each further edit restarts the wait.
    if (editor != seenEditor_ || count != seenCount_) {
        // A window just focused is checked at once; an edit waits for the pause.
        changedAt_ = editor != seenEditor_ ? now - std::chrono::milliseconds(r_.settings.editing.livePauseMs) : now;
        seenEditor_ = editor;
        seenCount_ = count;
    }
    // True once this text was handed to startCheck, even if its result is not in yet. The name is
    // compared too, so a text renamed without an edit is checked anew.
    const bool current = checkedOnce_ && checkedEditor_ == editor && checkedFile_ == editor->fileName &&
                         checkedCount_ == count;
    if (!current && now - changedAt_ >= std::chrono::milliseconds(r_.settings.editing.livePauseMs)) startCheck(*editor);
    // The flag dates from before startCheck, so the pass that starts a check asks for the quick
    // pace; after that busy() keeps it.
    pollOften(!current || checker_.busy());
}

void LiveCheckController::pollOften(bool on) {
    if (on == pollingOften_) return;
    pollingOften_ = on;
    host_.setIdleInterval(on ? kBusyIdleMs : kQuietIdleMs);
}

void LiveCheckController::startCheck(asmtools::AsmEditor& editor) {
    // Marked as done whatever follows, so a check that cannot start is not tried on every pass.
    checkedOnce_ = true;
    checkedEditor_ = &editor;
    checkedFile_ = editor.fileName;
    checkedCount_ = editor.core().text().changeCount();

    const bool isC = r_.sourceTools.source.kind == asmtools::SourceKind::C;
    const toolchain::ToolKind kind = isC ? toolchain::ToolKind::Compiler : toolchain::ToolKind::Assembler;
    const toolchain::ToolTables tools = withUserSettings(r_.tools, r_.settings);
    const toolchain::ToolTable& table = tools.of(kind);
    const int selected = isC ? r_.settings.selectedCompiler
                             : toolchain::assemblerForSource(tools.assemblers, r_.settings.selectedAssembler, editor.fileName);
    // A selection outside the table starts nothing and leaves the window's marks as they were.
    if (selected < 0 || selected >= table.count) return;

    bool tooLarge = false;
    // The setting is in KiB: 256 allows 262144 bytes, line feeds included.
    std::string text = textOf(editor.core().text(), std::size_t{r_.settings.editing.liveMaxKiB} * 1024, tooLarge);
    if (tooLarge) {
        // Marks from an earlier, smaller text would otherwise stay on lines that have since
        // changed.
        editor.setLiveMarks({});
        return;
    }
    toolchain::LiveCheckRequest request;
    request.tool = table.slots[static_cast<std::size_t>(selected)];
    request.kind = kind;
    const char* path = std::getenv("PATH");
    request.program = toolchain::effectiveToolPath(request.tool, path ? path : "");
    request.source = editor.fileName;
    request.text = std::move(text);
    request.workDir = std::filesystem::path(r_.tempDir) / "live";
    // The change count travels with the request, so takeResult can tell whether the answer still
    // fits the text.
    request.version = checkedCount_;
    checker_.start(std::move(request));
}

void LiveCheckController::takeResult() {
    std::optional<toolchain::LiveCheckResult> result = checker_.take();
    if (!result) return;
    asmtools::AsmEditor* editor = host_.focusedSourceEditor();
    // Only for the text it was made of: the same editor, file and change count.
    // An answer that came while something else had the focus (a dialog, another
    // window) is thrown away, and the check made again when the editor has it.
    if (!editor || editor != checkedEditor_ || editor->fileName != result->source ||
        editor->core().text().changeCount() != result->version) {
        checkedOnce_ = false;
        return;
    }
    if (!result->started) {
        const std::string said = "Live check: could not run the tool for " +
                                 std::filesystem::path(result->source).filename().string();
        // The message holds the file name, so repeated failures for one file are said once, while
        // a failure for another file is said anew. Emptying notice_ lets the next live text
        // replace the message.
        if (failureSaid_ != said) {
            failureSaid_ = said;
            notice_.clear();
            host_.showLiveNotice(said);
        }
        return;
    }
    // Once a tool has run, a later failure is reported again even if its words are the same.
    failureSaid_.clear();
    editor->setLiveMarks(marksFrom(*result, editor->core().text()));
}

// A message on the cursor line comes first, then the line's machine code if the column is on. The
// count for included files follows in brackets, or stands alone when there is no other text.
void LiveCheckController::updateNotice(asmtools::AsmEditor* editor) {
    std::string text;
    if (editor && wanted(*editor)) {
        const asmtools::LiveMarks& m = editor->liveMarks();
        if (const asmtools::LiveMark* mark = m.markOn(editor->cursorPos().line.value()))
            text = (mark->error ? "Error: " : "Warning: ") + mark->text;
        else if (codeColumn_)
            if (const asmtools::LineCode* code = m.codeOn(editor->cursorPos().line.value()))
                text = asmtools::codeColumnText(code->address, code->bytes, 4 * 1024);
        if (m.elsewhere > 0) {
            const std::string included = std::to_string(m.elsewhere) + (m.elsewhere == 1 ? " message" : " messages") +
                                         " in included files";
            text = text.empty() ? included : text + "  (" + included + ")";
        }
    }
    if (text.empty() && !failureSaid_.empty()) return;  // the failure stays until something else is said
    // The host is called only when the text changes, not on every idle pass.
    if (text == notice_) return;
    notice_ = text;
    host_.showLiveNotice(text);
}

void LiveCheckController::goToMarked(bool forward) {
    asmtools::AsmEditor* editor = host_.focusedSourceEditor();
    if (!editor) return;
    const std::int32_t line = editor->liveMarks().nextMarked(editor->cursorPos().line.value(), forward);
    if (line < 0) {
        host_.showLiveNotice("No marked lines");
        // Remembered as the text on show, so that updateNotice sees a difference and can replace
        // it.
        notice_ = "No marked lines";
        return;
    }
    // Marks count lines from 0, gotoLine from 1.
    editor->gotoLine(static_cast<std::uint32_t>(line) + 1);
}

void LiveCheckController::toggleCodeColumn() {
    codeColumn_ = !codeColumn_;
    // Shown at once in this window; one focused later gets the flag from idle.
    if (asmtools::AsmEditor* editor = host_.focusedSourceEditor()) editor->showCodeColumn(codeColumn_);
}

}  // namespace app
