/*
 * Finds text line by line and drives the find and replace loops. findCommand fills the settings
 * from its dialog, prepareRange sets the limits, and doSearch calls searchStep until it fails, the
 * user cancels or, without replace all, one hit has been dealt with. searchStep runs a matcher
 * over the raw UTF-8 bytes and turns a hit into columns, since the cursor, the block and searchPos
 * count in columns. searchPos carries the search from one step to the next, so whatever handles a
 * hit has to leave it past that hit.
 */
#include "text/utf8.h"
#include "editor/search.h"

#include <algorithm>
#include <cstring>

#include "editor/columns.h"
#include "editor/editor_dialog_table.h"
#include "editor/replace.h"
#include "editor/utf8.h"

namespace editor {

namespace {

constexpr unsigned char upperAscii(unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }

// The earliest of two bytes from `from` on (b may equal a).
const char* findEither(const char* from, const char* end, char a, char b) {
    const std::size_t n = static_cast<std::size_t>(end - from);
    const char* pa = static_cast<const char*>(std::memchr(from, a, n));
    if (a == b) return pa;
    // b matters only if it comes before a's hit, so the second scan stops there: with 'E' found 10
    // bytes on, just those 10 bytes are looked through for 'e'.
    const char* pb = static_cast<const char*>(std::memchr(from, b, pa ? static_cast<std::size_t>(pa - from) : n));
    return pb ? pb : pa;
}

}  // namespace

int matchExact(std::string_view bytes, std::string_view pattern) {
    if (pattern.empty() || pattern.size() > bytes.size()) return -1;
    const std::size_t at = bytes.find(pattern);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

int matchNoCase(std::string_view bytes, std::string_view pattern) {
    const std::size_t m = pattern.size();
    if (m == 0 || m > bytes.size()) return -1;
    // A pattern of up to kMaxSearchText bytes is folded on the stack, which spares an allocation
    // for each line searched; a longer one uses the string.
    char up[kMaxSearchText + 1];
    std::string upper;
    char* pat = up;
    if (m > kMaxSearchText) {
        upper.resize(m);
        pat = upper.data();
    }
    for (std::size_t i = 0; i < m; ++i) pat[i] = static_cast<char>(upperAscii(static_cast<unsigned char>(pattern[i])));
    const char first = pat[0];
    const char firstLow = first >= 'A' && first <= 'Z' ? static_cast<char>(first + 32) : first;
    const char* const base = bytes.data();
    // First letters are sought only up to here, so m bytes lie behind each candidate and p[k]
    // needs no bounds check: 10 bytes and a pattern of 4 allow the starts 0 to 6.
    const char* const last = base + (bytes.size() - m) + 1;  // one past the last possible start
    for (const char* p = base; p < last;) {
        p = findEither(p, last, first, firstLow);
        if (!p) return -1;
        std::size_t k = 1;
        while (k < m && static_cast<char>(upperAscii(static_cast<unsigned char>(p[k]))) == pat[k]) ++k;
        if (k == m) return static_cast<int>(p - base);
        ++p;
    }
    return -1;
}

std::string limitSearchText(std::string_view s) {
    if (s.size() <= kMaxSearchText) return std::string(s);
    // The cut moves back to a character boundary, so a multi-byte character is not split.
    return std::string(s.substr(0, text::boundaryAtOrBefore(s, kMaxSearchText)));
}

std::string wordAtCursor(const EditorCore& core) {
    const TextStorage& text = core.text();
    const std::string_view line = text.lineText(core.cursor().line);
    // The line with tabs expanded, so that columns and blanks line up.
    std::string expanded;
    Column col{0};
    for (std::size_t i = 0; i < line.size();) {
        const CharSpan c = charAt(line, ByteOffset{static_cast<std::int32_t>(i)}, col, text.tabSize);
        if (line[i] == '\t')
            expanded.append(static_cast<std::size_t>(c.width.value()), ' ');
        else
            expanded.append(line.substr(i, static_cast<std::size_t>(c.length.value())));
        col += c.width;
        i += static_cast<std::size_t>(c.length.value());
    }
    const Column at = min(core.cursor().col, col);
    std::size_t i = static_cast<std::size_t>(byteAtColumn(expanded, at, text.tabSize).value());
    // From a blank the word to its left is taken: in "ab  cd" with the cursor at column 3, i goes
    // from 3 to 1, then to the word's start at 0, and the result is "ab". A cursor at or past the
    // line's end skips this step and looks at the character before it.
    if (i < expanded.size())
        while (i > 0 && isBlank(expanded[i])) --i;
    while (i > 0 && isWordChar(expanded[i - 1])) --i;
    std::size_t j = i;
    while (j < expanded.size() && isWordChar(expanded[j])) ++j;
    return expanded.substr(i, j - i);
}

bool searchStep(EditorCore& core, SearchSettings& settings, std::string_view findText, std::uint32_t options) {
    if (findText.empty()) return false;
    TextStorage& text = core.text();
    const int tab = text.tabSize;
    // For the whole text prepareRange sets rangeEnd to the line after the last one, so it is cut
    // back to a line that exists.
    const LineIndex lastLine = min(settings.rangeEnd.line, core.lineCount() - LineIndex{1});
    LineIndex line = settings.searchPos.line;
    std::string_view bytes = text.lineText(line);
    std::size_t from = bytes.empty() ? 0 : static_cast<std::size_t>(byteAtColumn(bytes, settings.searchPos.col, tab).value());
    const bool exact = (options & soCaseSensitive) != 0;
    for (;;) {
        while (from < bytes.size()) {
            const std::string_view part = bytes.substr(from);
            const int hit = exact ? matchExact(part, findText) : matchNoCase(part, findText);
            if (hit < 0) break;
            const std::size_t start = from + static_cast<std::size_t>(hit), end = start + findText.size();
            bool accept = text::isCharBoundary(bytes, start) && text::isCharBoundary(bytes, end);
            if (accept && (options & soWholeWords))
                accept = !(start > 0 && isWordChar(bytes[start - 1])) && !(end < bytes.size() && isWordChar(bytes[end]));
            if (!accept) {
                // Goes on one byte further, not behind the refused hit, because an occurrence may
                // overlap it: for the whole words "b b" in "ab b b" the hit at 1 is refused and
                // the one at 3 is accepted.
                from = start + 1;
                continue;
            }
            core.beginUpdate();
            const Column c1 = columnOfByte(bytes, ByteOffset{static_cast<std::int32_t>(start)}, tab);
            const Column c2 = columnOfByte(bytes, ByteOffset{static_cast<std::int32_t>(end)}, tab);
            // The occurrence lies within its line, so the block needs none of
            // setBlock's clamping (which measures the whole line twice).
            Block& block = core.block();
            block.start = {c1, line};
            block.end = {c2, line};
            block.shown = true;
            core.setCursorPos(c2, line, bmNone);
            settings.searchPos = core.cursor();
            core.keepCursorVisible(!core.cursorVisible());
            core.requestRedraw(kRedrawAll);
            core.endUpdate();
            return true;
        }
        if (line >= lastLine) return false;
        // Lines too short to hold the text are skipped, but never past the last.
        do {
            ++line;
            bytes = text.lineText(line);
        } while (line < lastLine && bytes.size() < findText.size());
        from = 0;
    }
}

void doSearch(EditorCore& core, SearchSettings& settings, const SearchUi& ui) {
    if (settings.findText.empty()) return;
    // searchStep overwrites the block with each hit, so the user's own block is kept here and put
    // back at the end.
    const Block remembered = core.block();
    settings.searchPos = core.cursor();
    const std::uint32_t opts = settings.options;
    const bool quick = (opts & soQuick) != 0;
    const bool replacing = (opts & soReplace) != 0;
    const bool all = (opts & soReplaceAll) != 0;
    // A quick search holds one update open over the whole loop, while otherwise each replacement
    // has its own pair. The loop is left by break, never by return, so that the matching endUpdate
    // is reached.
    if (quick) core.beginUpdate();
    int count = 0;
    for (;;) {
        // Stays cmCancel for a plain find or a failed step, which ends the loop; only replacing
        // gives another answer.
        tv::CommandCode answer = tv::cmCancel;
        if (searchStep(core, settings, settings.findText, opts)) {
            if (replacing) {
                answer = tv::cmYes;
                if (opts & soPrompt) {
                    tv::Point where = ui.cursorOnScreen ? ui.cursorOnScreen() : tv::Point{};
                    answer = core.context().ask(DialogCode::ReplacePrompt, where);
                }
            }
            if (answer == tv::cmYes) {
                if (!quick) core.beginUpdate();
                if (replaceFound(core, settings)) ++count;
                if (!quick) {
                    core.keepCursorVisible(false);
                    core.requestRedraw(kRedrawAll);
                    core.endUpdate();
                }
            } else if (!replacing) {
                core.requestRedraw(kRedrawAll);
            }
            if (!all) {
                if (ui.waitForEvent) ui.waitForEvent();
            } else if (ui.escapePending && ui.escapePending()) {
                answer = tv::cmCancel;
            }
        } else if (!all) {
            // Running out of hits is the normal end of replace all, so failure is reported only
            // without it.
            core.context().ask(DialogCode::SearchFailed);
        }
        if (answer == tv::cmCancel || !all) break;
    }
    if (quick) {
        core.requestRedraw(kRedrawAll);
        core.endUpdate();
        if (count > 0) core.context().ask(DialogCode::ReplacementsDone, count);
    }
    core.setBlock(remembered.start.col, remembered.start.line, remembered.end.col, remembered.end.line,
                  core.block().columnMode, remembered.shown);
    core.requestRedraw(kRedrawAll);
}

bool prepareRange(EditorCore& core, SearchSettings& settings, std::uint8_t scope, std::uint8_t origin) {
    if (scope == 0) {
        settings.rangeStart = {Column{0}, LineIndex{0}};
        settings.rangeEnd = {core.text().maxColumns(), core.lineCount()};
    } else {
        // With origin 0 the search starts at the cursor, which must then lie inside the block. On
        // false the range and the cursor are unchanged.
        if (!core.hasBlock() || (origin == 0 && !core.cursorInBlock())) return false;
        settings.rangeStart = core.block().start;
        settings.rangeEnd = core.block().end;
    }
    // doSearch starts from the cursor, so origin 1 takes effect by moving it to the start of the
    // range.
    if (origin == 1) core.setCursorPos(settings.rangeStart.col, settings.rangeStart.line, bmNone);
    return true;
}

void findCommand(EditorCore& core, SearchSettings& settings, const SearchUi& ui) {
    FindDialogRecord rec;
    if (core.context().settings.has(efFindWordAtCursor)) {
        rec.findText = limitSearchText(wordAtCursor(core));
        settings.findText = rec.findText;
    } else {
        rec.findText = settings.findText;
    }
    rec.options = static_cast<std::uint16_t>(settings.options);
    rec.direction = settings.direction;
    rec.scope = settings.scope;
    rec.origin = settings.origin;
    if (core.context().ask(DialogCode::Find, &rec) == tv::cmCancel) return;
    const auto scope = static_cast<std::uint8_t>(rec.scope), origin = static_cast<std::uint8_t>(rec.origin);
    if (!prepareRange(core, settings, scope, origin)) return;
    settings.findText = limitSearchText(rec.findText);
    // Find and replace share these settings, so soReplace may still be set from an earlier
    // replace; left in, it would make doSearch replace what it finds.
    settings.options = rec.options & ~static_cast<std::uint32_t>(soReplace);
    settings.direction = static_cast<std::uint8_t>(rec.direction);
    settings.scope = scope;
    settings.origin = origin;
    doSearch(core, settings, ui);
}

}  // namespace editor
