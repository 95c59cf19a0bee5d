/*
 * Finds where the jump or call on the cursor line leads and moves the cursor there; it also picks
 * out the file name under the cursor. The operand is read twice: once as a plain search word,
 * which also decides whether the line is a jump at all, and once for its form (numeric, local,
 * mangled or function with local label). The form chooses the lookup: numeric labels by line
 * order, functions and local labels through the function scan. A whole-word text search is the
 * fallback for plain and local names. That search uses the editor's own cursor and block, so both
 * are saved first and set again afterwards.
 */
#include "asmtools/jump_destination.h"

#include <algorithm>
#include <vector>

#include "asmtools/function_bounds.h"
#include "asmtools/keyword_tables.h"
#include "asmtools/x86_keywords.h"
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
// The colon is included so that a segment prefix is read together with the name; destinationOf
// cuts it off later.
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
    // The caller goes on from the line after a match, which may lie past the last line.
    if (from >= core.lineCount()) return std::nullopt;
    editor::SearchSettings s;
    s.rangeStart = {Column{0}, LineIndex{0}};
    s.rangeEnd = {core.text().maxColumns(), core.lineCount()};
    s.searchPos = {Column{0}, from};
    if (!editor::searchStep(core, s, text, editor::soWholeWords)) return std::nullopt;
    // The search marks its match as the block, so the start of the block is the place found.
    return core.block().start;
}

}  // namespace

// Gives the word to search for: "jmp short done" passes over SHORT and gives "DONE:", and "call
// foo" gives "FOO". The mnemonic must come first on the line, so a label before it makes the
// result empty.
std::optional<DestinationQuery> destinationOf(std::string_view s, char commentDelimiter) {
    std::size_t i = 0;
    skipBlanks(s, i);
    if (i >= s.size() || s[i] == commentDelimiter) return std::nullopt;
    std::string word;
    for (; i < s.size() && isLetter(s[i]); ++i) word += upper(s[i]);
    if (i >= s.size() || word.empty() || word.size() > 8) return std::nullopt;
    // Beside the design's list, the jumps of x86-64 (JRCXZ) and the AT&T
    // forms with a size suffix (CALLQ, JMPQ).
    const bool modernCall = word == "CALLQ" || word == "CALLL";
    // The test for J comes first because isX86Mnemonic alone would let in instructions that do not
    // jump.
    const bool modernJump = word == "JMPQ" || word == "JMPL" || (word[0] == 'J' && isX86Mnemonic(word));
    if (!isJumpOrCall(word) && !modernCall && !modernJump) return std::nullopt;

    DestinationQuery q;
    q.isCall = word == "CALL" || modernCall;
    // Each round takes one word and goes on only after a distance word, so "jmp far" with nothing
    // behind it ends at the return for a missing operand. The prefix is added before the test, so
    // a local label ".short" is a target and not a distance word.
    do {
        skipBlanks(s, i);
        if (i >= s.size() || s[i] == commentDelimiter) return std::nullopt;
        // nasm's local labels (".loop") and a macro's own ("%%loop") keep their prefix
        const std::string_view prefix = s.substr(i).starts_with("%%") ? "%%" : s[i] == '.' ? "." : "";
        i += prefix.size();
        q.target = targetWord(s, i);
        if (!prefix.empty() && !q.target.empty()) q.target.insert(0, prefix);
    } while (q.target == "SHORT" || q.target == "FAR" || q.target == "NEAR");
    // "ES:FOO" becomes "FOO"; a word that ends in its colon becomes empty and is refused below.
    if (const std::size_t colon = q.target.find(':'); colon != std::string::npos) q.target.erase(0, colon + 1);
    if (q.target.empty()) return std::nullopt;
    // The colon makes the search find the label's definition and not another jump to it. A call
    // keeps the bare name, since a PROC line has no colon after it.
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
        // Letters are gathered as a whole run, so "MYPROC" is one word and does not count as PROC.
        for (; i < s.size() && isLetter(s[i]); ++i) word += upper(s[i]);
        if (word == "PROC") return true;
    }
    return false;
}

// Goes back from `at` to the character before the name, then forward to its start and end. In
// `%include "a.inc"` with `at` 11 it stops at the quote (9), starts at 10 and returns "a.inc".
// From a position past the end of the line the result is empty.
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

namespace {

// The views borrow the text of the storage, so the text must not be edited while they are in use.
std::vector<std::string_view> textLines(const editor::TextStorage& text) {
    std::vector<std::string_view> lines;
    lines.reserve(static_cast<std::size_t>(text.lineCount().value()));
    for (LineIndex i{0}; i < text.lineCount(); ++i) lines.push_back(text.lineText(i));
    return lines;
}

// The dot is left out on purpose of jumpTargetForm, which splits "function.local" there.
bool isIdentChar(char c) { return isLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '$' || c == '@'; }

// The words x86inc and its kin put around a function's name in a mangled
// reference: mangle(private_prefix %+ _name %+ SUFFIX).
bool isManglingWord(std::string_view w) {
    return w == "MANGLE" || w == "PRIVATE_PREFIX" || w == "PUBLIC_PREFIX" || w == "SUFFIX" || w == "M";
}

std::size_t firstLabelColumn(std::string_view line) {
    const std::size_t at = line.find_first_not_of(" \t");
    return at == std::string_view::npos ? 0 : at;
}

// Lines where GNU as's numeric label "n:" stands.
bool definesNumericLabel(std::string_view line, std::string_view number) {
    // The colon must follow the number directly, so "1" matches "1:" but not "12:".
    const std::size_t at = firstLabelColumn(line);
    return line.substr(at).starts_with(number) && line.size() > at + number.size() && line[at + number.size()] == ':';
}

}  // namespace

// Sorts the operand by its form; the caller has already made sure that the line is a jump. "jne
// .loop" gives the local label ".LOOP", "jmp foo.done" gives the function "FOO" with ".DONE", and
// "jmp 2b" gives number "2" backward. A plain name leaves the form empty, and the caller then uses
// the word from destinationOf.
JumpTargetForm jumpTargetForm(std::string_view s, char commentDelimiter) {
    JumpTargetForm form;
    std::size_t i = 0;
    skipBlanks(s, i);
    while (i < s.size() && isLetter(s[i])) ++i;  // the mnemonic
    for (;;) {
        skipBlanks(s, i);
        std::size_t end = i;
        while (end < s.size() && isLetter(s[end])) ++end;
        const std::string w = upper(std::string(s.substr(i, end - i)));
        if (w != "SHORT" && w != "FAR" && w != "NEAR") break;
        i = end;
    }
    std::string_view op = s.substr(std::min(i, s.size()));
    // The comment is cut before the blanks at the end, so that "1f ; next" ends in its direction
    // letter.
    op = op.substr(0, op.find(commentDelimiter));
    while (!op.empty() && editor::isBlank(op.back())) op.remove_suffix(1);
    if (op.empty()) return form;
    // GNU as: "1f" the next label 1, "2b" the one before
    if (op.size() >= 2 && (op.back() == 'f' || op.back() == 'F' || op.back() == 'b' || op.back() == 'B') &&
        std::all_of(op.begin(), op.end() - 1, [](char c) { return c >= '0' && c <= '9'; })) {
        form.numeric = std::string(op.substr(0, op.size() - 1));
        form.forward = op.back() == 'f' || op.back() == 'F';
        return form;
    }
    std::string_view rest = op;
    if (const std::size_t open = op.find('('); open != std::string_view::npos) {
        const std::size_t close = op.find(')', open);
        const std::string_view inside = op.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1);
        // For "mangle(private_prefix %+ _name %+ SUFFIX)" only "_NAME" is kept, as the other words
        // are mangling words and "%+" is no identifier.
        for (std::size_t k = 0; k < inside.size();) {
            if (!isIdentChar(inside[k])) {
                ++k;
                continue;
            }
            std::size_t e = k;
            while (e < inside.size() && isIdentChar(inside[e])) ++e;
            const std::string w = upper(std::string(inside.substr(k, e - k)));
            // a macro parameter ("%1") makes the name unknown
            if (k > 0 && inside[k - 1] == '%') return {};
            if (!isManglingWord(w)) form.functions.push_back(w);
            k = e;
        }
        form.mangled = !form.functions.empty();
        // What follows the closing bracket may still be a local label; without a closing bracket
        // there is none.
        rest = close == std::string_view::npos ? std::string_view() : op.substr(close + 1);
    } else if (const std::size_t dot = op.find('.'); dot != std::string_view::npos && dot > 0 &&
               std::all_of(op.begin(), op.begin() + static_cast<std::ptrdiff_t>(dot), isIdentChar)) {
        form.functions.push_back(upper(std::string(op.substr(0, dot))));  // nasm's "function.local"
        rest = op.substr(dot);
    }
    if (rest.starts_with("%%") || (!rest.empty() && rest[0] == '.')) {
        // a local label of a macro body may hold its parameters: ".loop_%3"
        std::size_t e = rest[0] == '.' ? 1 : 2;
        while (e < rest.size() && (isIdentChar(rest[e]) || rest[e] == '%')) ++e;
        // Parameters stay as written, so ".loop_%3" matches only a label with the same text in the
        // macro body.
        form.local = upper(std::string(rest.substr(0, e)));
    }
    return form;
}

// A line that is no jump returns before anything is touched. After that there is no early return,
// so beginUpdate is matched by endUpdate and the block is set again whether or not a target was
// found.
JumpResult jumpToDestination(editor::TextEditor& ed, const FunctionWords& words) {
    editor::EditorCore& core = ed.core();
    const char delimiter = ed.context().settings.commentDelimiter;
    const TextPos cursor = core.cursor();
    const std::string_view cursorText = core.text().lineText(cursor.line);
    const std::optional<DestinationQuery> q = destinationOf(cursorText, delimiter);
    if (!q) return JumpResult::NotAJump;

    const editor::Block block = core.block();
    const TextPos scroll = core.scroll();
    core.beginUpdate();
    const std::vector<std::string_view> lines = textLines(core.text());
    const auto here = static_cast<std::size_t>(cursor.line.value());
    const JumpTargetForm form = jumpTargetForm(cursorText, delimiter);
    std::optional<TextPos> found;
    // A tab is one byte but can span several columns, so a byte offset must be converted before it
    // can serve as a cursor position.
    const auto at = [&](std::size_t line, std::size_t byte) {
        const Column col = editor::columnOfByte(lines[line], editor::ByteOffset{static_cast<std::int32_t>(byte)},
                                                core.text().tabSize);
        return TextPos{col, LineIndex{static_cast<std::int32_t>(line)}};
    };
    // The local label `local` among the lines that see the labels of `owner`.
    std::vector<std::int32_t> owners;
    // The same local name may stand under many labels, so the owner must match as well as the
    // name. An owner of -1 stands for the lines before the first label that is not local. The
    // owners are worked out once, on first need.
    const auto localIn = [&](std::int32_t owner, const std::string& local) -> std::optional<TextPos> {
        if (owners.empty()) owners = localLabelOwners(lines, words, delimiter);
        for (std::size_t l = 0; l < lines.size(); ++l)
            if (owners[l] == owner && localLabelDefinedBy(lines[l], words, delimiter) == local)
                return at(l, firstLabelColumn(lines[l]));
        return std::nullopt;
    };

    if (!form.numeric.empty()) {
        if (form.forward) {
            for (std::size_t l = here + 1; l < lines.size() && !found; ++l)
                if (definesNumericLabel(lines[l], form.numeric)) found = at(l, firstLabelColumn(lines[l]));
        } else {
            for (std::size_t l = here + 1; l-- > 0 && !found;)
                if (definesNumericLabel(lines[l], form.numeric)) found = at(l, firstLabelColumn(lines[l]));
        }
    } else {
        // Takes off the colon that destinationOf gave a jump, because function names are compared
        // without it.
        const std::string plain = q->isCall ? q->target : q->target.substr(0, q->target.size() - 1);
        const std::string local = form.local;
        std::vector<std::string> names = form.functions;
        // An operand that is only a local label must not be looked up as a function; it goes to
        // the branch for local labels.
        if (names.empty() && local.empty()) names.push_back(plain);
        if (!names.empty()) {
            // A function the words of FUNCTIONS.INI start (cglobal, EXTN, PROC, ...):
            // its name as written, or with the suffix a macro layer adds.
            const std::vector<SourceFunction> functions = findFunctions(lines, words, delimiter);
            // Points into `functions` and must not outlive it. The first exact name wins; until
            // one turns up, a mangled reference settles for the first function whose name and "_"
            // begin it. "_foo_avx2" thus takes `foo`, unless a later function is named `foo_avx2`.
            const SourceFunction* best = nullptr;
            bool exact = false;
            // Only a mangled reference carries the suffix a macro layer adds ("_avx2").
            const bool mangled = form.mangled;
            for (const SourceFunction& f : functions) {
                if (f.line == here) continue;
                std::string name = text::upper(f.name);
                for (std::string n : names) {
                    // Leading underscores are dropped on both sides, so a reference to "_foo"
                    // finds a function written "foo" and the other way round.
                    const auto bare = [](std::string& x) { while (!x.empty() && x[0] == '_') x.erase(0, 1); };
                    bare(n);
                    bare(name);
                    if (n == name && !exact) {
                        best = &f;
                        exact = true;
                    } else if (!best && mangled && n.starts_with(name + "_")) {
                        best = &f;
                    }
                }
            }
            if (best) {
                // The function's own line stands as the target when its local label is not found.
                found = at(best->line, best->column);
                if (!local.empty())
                    if (const auto l = localIn(static_cast<std::int32_t>(best->line), local)) found = l;
            }
        } else if (!local.empty()) {
            // nasm's local label: the one of the function the jump lies in
            if (owners.empty()) owners = localLabelOwners(lines, words, delimiter);
            // `owners` has to be filled before this call, because owners[here] is read before
            // localIn could fill it.
            found = localIn(owners[here], local);
        }
    }

    // The design's search: the first whole-word match off the cursor line;
    // for a call on a line that defines the procedure, else its label.
    const auto search = [&](std::string_view target, bool needProc) {
        std::optional<TextPos> match;
        LineIndex from{0};
        while (auto m = findWord(core, target, from)) {
            // Going on from the next line makes the loop end, and tries at most one match per
            // line.
            from = m->line + LineIndex{1};
            // Without this the search could stop at the operand under the cursor and lead nowhere.
            if (m->line == cursor.line) continue;
            if (needProc && !definesProcedure(core.text().lineText(m->line), delimiter)) continue;
            match = m;
            break;
        }
        return match;
    };
    // For the forms shut out here the search word is not the label's name: "1f" would look for
    // "1F:" and "foo.done" for "FOO:". A local label not found under its owner is still searched
    // for in the whole text.
    if (!found && form.numeric.empty() && form.functions.empty()) {
        found = search(q->target, q->isCall);
        if (!found && q->isCall) found = search(q->target + ':', false);
    }
    // Only the cursor moves: the block is the user's again.
    core.setBlock(block.start.col, block.start.line, block.end.col, block.end.line, block.columnMode, block.shown);
    if (found) {
        core.setCursorPos(found->col, found->line, editor::bmNone);
        core.keepCursorVisible(!core.cursorVisible());
    } else {
        // The searches may have moved the cursor and the view, so a failed jump puts both back.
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
    // The cursor is kept as a column, while fileNameAt counts bytes; the two differ after a tab.
    const editor::ByteOffset at = editor::byteAtColumn(line, core.cursor().col, core.text().tabSize);
    return fileNameAt(line, static_cast<std::size_t>(at.value()), ed.context().settings.commentDelimiter);
}

}  // namespace asmtools
