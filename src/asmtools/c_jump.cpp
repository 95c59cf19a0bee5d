/*
 * Turns the cursor position into the name of a called function and goes to where that name is
 * defined. The cursor line is cut into names, one call is picked, and the whole text is then
 * searched for function definitions and, failing those, for a "#define". A single hit moves the
 * cursor, several open a worksheet. The text is scanned afresh on each jump, so no state is kept
 * between calls.
 */
#include "asmtools/c_jump.h"

#include <optional>
#include <utility>
#include <vector>

#include "asmtools/asm_editor.h"
#include "asmtools/c_functions.h"
#include "asmtools/keyword_tables.h"
#include "asmtools/worksheet.h"
#include "editor/columns.h"

namespace asmtools {
namespace {

constexpr bool isWordStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
constexpr bool isWordChar(char c) { return isWordStart(c) || (c >= '0' && c <= '9'); }

struct Name {
    std::size_t start, end;  // bytes [start, end)
    bool called;             // a "(" follows
};

// The names of the line's code, each with whether a call's "(" follows.
std::vector<Name> namesOf(std::string_view s) {
    std::vector<Name> names;
    for (std::size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (c == '"' || c == '\'') {
            std::size_t j = i + 1;
            while (j < s.size() && s[j] != c) j += s[j] == '\\' ? 2 : 1;
            // For a literal with no closing quote j reaches the line's end or beyond, so i passes
            // the size and the loop stops.
            i = j + 1;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            break;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            const std::size_t close = s.find("*/", i + 2);
            if (close == std::string_view::npos) break;
            i = close + 2;
        } else if (isWordStart(c) && (i == 0 || !isWordChar(s[i - 1]))) {
            std::size_t end = i;
            while (end < s.size() && isWordChar(s[end])) ++end;
            // Blanks may stand before the parenthesis: "foo (x)" is a call as much as "foo(x)".
            std::size_t k = end;
            while (k < s.size() && (s[k] == ' ' || s[k] == '\t')) ++k;
            names.push_back({i, end, k < s.size() && s[k] == '('});
            i = end;
        } else {
            ++i;
        }
    }
    return names;
}

// Keeps "if (", "sizeof (" and the like from being taken for calls.
bool isKeyword(std::string_view w) {
    return w.size() < 24 && (findCName(w, kCKeywordTable) || findCName(w, kCControlTable));
}

// The line and byte of "#define name" (a function-like macro the line
// calls), or nothing.
std::optional<std::pair<std::size_t, std::size_t>> macroDefinition(SourceLines lines, std::string_view name) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view s = lines[i];
        std::size_t k = s.find_first_not_of(" \t");
        if (k == std::string_view::npos || s[k] != '#') continue;
        k = s.find_first_not_of(" \t", k + 1);
        if (k == std::string_view::npos || s.substr(k, 6) != "define") continue;
        k = s.find_first_not_of(" \t", k + 6);
        if (k == std::string_view::npos || s.substr(k, name.size()) != name) continue;
        const std::size_t end = k + name.size();
        if (end < s.size() && isWordChar(s[end])) continue;
        return std::pair{i, k};
    }
    return std::nullopt;
}

}  // namespace

std::string cCallAt(std::string_view line, std::size_t at) {
    const std::vector<Name> names = namesOf(line);
    const auto word = [&](const Name& n) { return line.substr(n.start, n.end - n.start); };
    // The end counts as inside, so a cursor just behind the name still picks it: in "foo(bar(x))"
    // byte 3 gives foo and byte 4 gives bar.
    for (const Name& n : names)
        if (at >= n.start && at <= n.end && n.called && !isKeyword(word(n))) return std::string(word(n));
    for (const Name& n : names)
        if (n.called && !isKeyword(word(n))) return std::string(word(n));
    return {};
}

JumpResult jumpToCFunction(AsmEditor& editor, SheetsContext& sheets) {
    editor::EditorCore& core = editor.core();
    const editor::TextStorage& text = core.text();
    const editor::TextPos cursor = core.cursor();
    const std::string_view line = text.lineText(cursor.line);
    // The cursor stands in screen columns, which differ from bytes once a tab comes before it.
    const editor::ByteOffset at = editor::byteAtColumn(line, cursor.col, text.tabSize);
    const std::string name = cCallAt(line, static_cast<std::size_t>(at.value()));
    if (name.empty()) return JumpResult::NotAJump;

    const std::vector<std::string_view> lines = editorLines(editor);
    std::vector<WorksheetRow> rows;
    for (const CFunction& f : findCFunctions(lines))
        if (f.name == name) rows.push_back(cFunctionRow(f, rows.size() + 1, lines, text.tabSize));
    if (rows.empty()) {
        const auto macro = macroDefinition(lines, name);
        if (!macro) return JumpResult::NotFound;
        const std::string_view t = lines[macro->first];
        // The row needs no text, since it is the only one and the jump below uses just its column
        // and line.
        rows.push_back({{}, editor::columnOfByte(t, editor::ByteOffset{static_cast<std::int32_t>(macro->second)}, text.tabSize),
                        static_cast<std::int32_t>(macro->first + 1)});
    }
    if (rows.size() == 1) {
        core.beginUpdate();
        // Rows count lines from 1, the editor from 0.
        core.setCursorPos(rows[0].column, editor::LineIndex{rows[0].line - 1}, editor::bmNone);
        core.keepCursorVisible(!core.cursorVisible());
        core.requestRedraw(editor::kRedrawAll);
        core.endUpdate();
        return JumpResult::Found;
    }
    capRows(rows);
    openWorksheet(editor, sheets, SheetHeading::Functions, std::move(rows), 0);
    return JumpResult::Found;
}

}  // namespace asmtools
