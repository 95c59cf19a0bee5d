#include "asmtools/jump_destination.h"

#include "asmtools/keyword_tables.h"
#include "editor/columns.h"
#include "editor/search.h"
#include "editor/text_editor.h"
#include "text/strings.h"

namespace asmtools {
namespace {

using editor::Column;
using editor::LineIndex;
using editor::TextPos;

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
using text::upper;
bool isTargetChar(char c) { return isLetter(c) || (c >= '0' && c <= '9') || c == ':' || c == '@' || c == '_'; }
bool isFileNameChar(char c) {
    return isLetter(c) || (c >= '0' && c <= '9') || c == '.' || c == '/' || c == ':' || c == '\\' || c == '_';
}

void skipBlanks(std::string_view s, std::size_t& i) {
    while (i < s.size() && editor::isBlank(s[i])) ++i;
}

// The next target word from i on, upper-cased; empty when there is none.
std::string targetWord(std::string_view s, std::size_t& i) {
    std::string w;
    for (; i < s.size() && isTargetChar(s[i]); ++i) w += upper(s[i]);
    return w;
}

// The first whole-word match of `text` from the start of `from` on, ignoring
// case; the cursor and block are the search's afterwards.
std::optional<TextPos> findWord(editor::EditorCore& core, std::string_view text, LineIndex from) {
    if (from >= core.lineCount()) return std::nullopt;
    editor::SearchSettings s;
    s.rangeStart = {Column{0}, LineIndex{0}};
    s.rangeEnd = {core.text().maxColumns(), core.lineCount()};
    s.searchPos = {Column{0}, from};
    if (!editor::searchStep(core, s, text, editor::soWholeWords)) return std::nullopt;
    return core.block().start;
}

}  // namespace

std::optional<DestinationQuery> destinationOf(std::string_view s, char commentDelimiter) {
    std::size_t i = 0;
    skipBlanks(s, i);
    if (i >= s.size() || s[i] == commentDelimiter) return std::nullopt;
    std::string word;
    for (; i < s.size() && isLetter(s[i]); ++i) word += upper(s[i]);
    if (i >= s.size() || word.empty() || word.size() > 8 || !isJumpOrCall(word)) return std::nullopt;

    DestinationQuery q;
    q.isCall = word == "CALL";
    do {
        skipBlanks(s, i);
        if (i >= s.size() || s[i] == commentDelimiter) return std::nullopt;
        q.target = targetWord(s, i);
    } while (q.target == "SHORT" || q.target == "FAR");
    if (const std::size_t colon = q.target.find(':'); colon != std::string::npos) q.target.erase(0, colon + 1);
    if (q.target.empty()) return std::nullopt;
    if (!q.isCall) q.target += ':';
    return q;
}

bool definesProcedure(std::string_view s, char commentDelimiter) {
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == commentDelimiter) return false;
        if (!isLetter(s[i])) {
            ++i;
            continue;
        }
        std::string word;
        for (; i < s.size() && isLetter(s[i]); ++i) word += upper(s[i]);
        if (word == "PROC") return true;
    }
    return false;
}

std::string fileNameAt(std::string_view s, std::size_t at, char commentDelimiter) {
    std::size_t i = std::min(at, s.size());
    while (i > 0 && i < s.size() && isFileNameChar(s[i])) --i;
    // Characters before the name are passed over, but never into a comment.
    while (i < s.size() && !isFileNameChar(s[i])) {
        if (s[i] == commentDelimiter) return {};
        ++i;
    }
    std::size_t end = i;
    while (end < s.size() && isFileNameChar(s[end]) && end - i < 255) ++end;
    return std::string(s.substr(i, end - i));
}

JumpResult jumpToDestination(editor::TextEditor& ed) {
    editor::EditorCore& core = ed.core();
    const char delimiter = ed.context().settings.commentDelimiter;
    const TextPos cursor = core.cursor();
    const std::optional<DestinationQuery> q = destinationOf(core.text().lineText(cursor.line), delimiter);
    if (!q) return JumpResult::NotAJump;

    const editor::Block block = core.block();
    const TextPos scroll = core.scroll();
    core.beginUpdate();
    // The first match off the cursor line (where the instruction names
    // itself); for a call, on a line that defines the procedure.
    const auto search = [&](std::string_view target, bool needProc) {
        std::optional<TextPos> found;
        LineIndex from{0};
        while (auto m = findWord(core, target, from)) {
            from = m->line + LineIndex{1};
            if (m->line == cursor.line) continue;
            if (needProc && !definesProcedure(core.text().lineText(m->line), delimiter)) continue;
            found = m;
            break;
        }
        return found;
    };
    std::optional<TextPos> found = search(q->target, q->isCall);
    // A procedure without PROC, written as a label (as the assemblers of
    // this platform write them), is found by its label.
    if (!found && q->isCall) found = search(q->target + ':', false);
    // Only the cursor moves: the block is the user's again.
    core.setBlock(block.start.col, block.start.line, block.end.col, block.end.line, block.columnMode, block.shown);
    if (found) {
        core.setCursorPos(found->col, found->line, editor::bmNone);
        core.keepCursorVisible(!core.cursorVisible());
    } else {
        core.setCursorPos(cursor.col, cursor.line, editor::bmNone);
        core.scrollView(scroll.col, scroll.line);
    }
    core.requestRedraw(editor::kRedrawAll);
    core.endUpdate();
    return found ? JumpResult::Found : JumpResult::NotFound;
}

std::string fileNameAtCursor(editor::TextEditor& ed) {
    const editor::EditorCore& core = ed.core();
    const std::string_view line = core.text().lineText(core.cursor().line);
    const editor::ByteOffset at = editor::byteAtColumn(line, core.cursor().col, core.text().tabSize);
    return fileNameAt(line, static_cast<std::size_t>(at.value()), ed.context().settings.commentDelimiter);
}

}  // namespace asmtools
