/*
 * Lets a test write an editor's text, cursor and block as one marked string and compare states as
 * strings. setUp parses such a string and loads it into the editor, pressKeys then sends keys to
 * the editor one at a time, and describe writes the resulting state as a marked string again. The
 * expected string goes through canonical, which parses it and uses the same renderer as describe,
 * so both sides agree on trailing blanks and on the order of marks that share a column.
 */
#include "scenario.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "editor/utf8.h"
#include "term/keys.h"
#include "text/utf8.h"

namespace editor::testing {

namespace {

constexpr std::string_view kCursor = "|";
constexpr std::string_view kStart = "\xC2\xAB";  // «
constexpr std::string_view kEnd = "\xC2\xBB";    // »

// Gives at least one row: empty text is one empty row, and "a\n" is "a" followed by an empty row,
// as the editor counts lines.
std::vector<std::string> splitRows(std::string_view s) {
    std::vector<std::string> rows;
    std::size_t i = 0;
    for (;;) {
        const std::size_t nl = s.find('\n', i);
        rows.emplace_back(s.substr(i, nl == std::string_view::npos ? std::string_view::npos : nl - i));
        if (nl == std::string_view::npos) break;
        i = nl + 1;
    }
    return rows;
}

}  // namespace

// Takes the marks out and notes where they stood. Positions are measured on the text collected so
// far, without marks, so one mark does not shift the next: "«ab»|cd" gives a block from column 0
// to 2 and the cursor at 2. If a mark occurs twice, the last one counts.
MarkedText parseMarked(std::string_view marked, int tabSize) {
    MarkedText r;
    const auto rows = splitRows(marked);
    for (std::size_t li = 0; li < rows.size(); ++li) {
        std::string clean;
        const std::string& row = rows[li];
        const LineIndex line{static_cast<std::int32_t>(li)};
        for (std::size_t i = 0; i < row.size();) {
            const std::string_view rest = std::string_view(row).substr(i);
            // This is a display column, not a byte count, so a tab before a mark counts with its
            // full width.
            const Column col = columnWidth(clean, tabSize);
            if (rest.starts_with(kCursor)) { r.cursor = {col, line}; i += kCursor.size(); continue; }
            if (rest.starts_with(kStart)) { r.blockStart = {col, line}; r.hasBlock = true; i += kStart.size(); continue; }
            if (rest.starts_with(kEnd)) { r.blockEnd = {col, line}; r.hasBlock = true; i += kEnd.size(); continue; }
            clean += row[i++];
        }
        while (!clean.empty() && (clean.back() == ' ' || clean.back() == '\t')) clean.pop_back();
        // Trailing blanks are gone by now, but a mark behind them keeps its column: "ab  |" gives
        // the text "ab" with the cursor at column 4, past its end.
        if (li) r.text += '\n';
        r.text += clean;
    }
    return r;
}

void setUp(EditorCore& ed, std::string_view marked, bool columnBlock) {
    // The editor's own tab size is used, so the columns of the marks mean the same to the parser
    // and the editor.
    const MarkedText m = parseMarked(marked, ed.context().settings.tabSize);
    ed.loadText(m.text);
    ed.setCursorPos(m.cursor.col, m.cursor.line, bmNone);
    if (m.hasBlock) {
        ed.block() = {m.blockStart, m.blockEnd, true, columnBlock};
    }
    ed.keepCursorVisible(false);
    // Comes last, so that a test starts with an unmodified text whatever the steps above did.
    ed.setModified(false);
}

namespace {

std::string render(const std::vector<std::string>& lines, TextPos cursor, bool block, TextPos bs, TextPos be,
                   int tabSize) {
    // `order` settles marks in the same column: start, then cursor, then end, from left to right.
    // "«ab»|cd" is therefore written as "«ab|»cd", which is why expected strings must pass through
    // canonical.
    struct Insert { TextPos at; std::string_view mark; int order; };
    std::vector<Insert> marks = {{cursor, kCursor, 1}};
    if (block) {
        marks.push_back({bs, kStart, 0});
        marks.push_back({be, kEnd, 2});
    }
    std::string out;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        std::string line = lines[li];
        // Insert from the right so earlier byte positions stay valid.
        std::vector<Insert> here;
        for (const auto& m : marks)
            if (m.at.line.value() == static_cast<std::int32_t>(li)) here.push_back(m);
        // Sorts the rightmost column first and, within a column, the highest order first. Each
        // later mark goes in at the same byte or further left, and so ends up before those already
        // placed.
        std::sort(here.begin(), here.end(), [](const Insert& a, const Insert& b) {
            return a.at.col != b.at.col ? a.at.col > b.at.col : a.order > b.order;
        });
        const Column width = columnWidth(line, tabSize);
        // byteAtColumn needs text up to the mark. The first mark is the rightmost, so padding for
        // it serves the others too: "ab" with the cursor at column 4 becomes "ab  |".
        if (!here.empty() && here.front().at.col > width)
            line.append(static_cast<std::size_t>((here.front().at.col - width).value()), ' ');
        for (const auto& m : here) {
            const ByteOffset at = byteAtColumn(line, m.at.col, tabSize);
            line.insert(static_cast<std::size_t>(at.value()), m.mark);
        }
        if (li) out += '\n';
        out += line;
    }
    return out;
}

}  // namespace

std::string describe(const EditorCore& ed) {
    const TextStorage& t = ed.text();
    std::vector<std::string> lines;
    // Lines as they would be saved: without trailing blanks.
    for (LineIndex l{0}; l < LineIndex{static_cast<std::int32_t>(t.recordCount())}; ++l) {
        std::string line(t.lineText(l));
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
        lines.push_back(std::move(line));
    }
    const bool block = ed.hasBlock();
    return render(lines, ed.cursor(), block, ed.block().start, ed.block().end, t.tabSize);
}

std::string canonical(std::string_view marked, int tabSize) {
    const MarkedText m = parseMarked(marked, tabSize);
    // A block whose ends coincide is dropped, so "«»a|" is written as "a|".
    const bool block = m.hasBlock && m.blockStart != m.blockEnd;
    return render(splitRows(m.text), m.cursor, block, m.blockStart, m.blockEnd, tabSize);
}

namespace {

term::KeyInput key(term::KeyCode code, std::uint8_t mods = term::modNone, char32_t unicode = 0) {
    return {code, mods, unicode};
}

// The table is built on the first call and shared afterwards. Its entries carry no modifiers;
// pressKeys adds those from the key's name.
const std::map<std::string, term::KeyInput>& namedKeys() {
    using namespace term;
    static const std::map<std::string, KeyInput> keys = {
        {"Left", key(kbLeft)}, {"Right", key(kbRight)}, {"Up", key(kbUp)}, {"Down", key(kbDown)},
        {"Home", key(kbHome)}, {"End", key(kbEnd)}, {"PgUp", key(kbPgUp)}, {"PgDn", key(kbPgDn)},
        {"Ins", key(kbIns)}, {"Del", key(kbDel)}, {"Enter", key(kbEnter)}, {"Bksp", key(kbBack)},
        {"Tab", key(kbTab)}, {"C-Left", key(kbCtrlLeft)}, {"C-Right", key(kbCtrlRight)},
        {"C-PgUp", key(kbCtrlPgUp)}, {"C-PgDn", key(kbCtrlPgDn)}, {"C-Home", key(kbCtrlHome)},
        {"C-End", key(kbCtrlEnd)}, {"C-Bksp", key(kbCtrlBack)}, {"^[", key(kbCtrlLBracket)},
        {"^]", key(kbCtrlRBracket)}, {"^\\", key(kbCtrlBackslash)}, {"A-Bksp", key(kbAltBack)},
        {"C-Ins", key(kbCtrlIns)}, {"S-Ins", key(kbShiftIns)}, {"S-Del", key(kbShiftDel)},
        {"C-Del", key(kbCtrlDel)},
    };
    return keys;
}

// Must stay in alphabetical order, as the letter's distance from A is the index: "^K" takes entry
// 10.
const term::KeyCode kCtrlLetters[26] = {
    term::kbCtrlA, term::kbCtrlB, term::kbCtrlC, term::kbCtrlD, term::kbCtrlE, term::kbCtrlF, term::kbCtrlG,
    term::kbCtrlH, term::kbCtrlI, term::kbCtrlJ, term::kbCtrlK, term::kbCtrlL, term::kbCtrlM, term::kbCtrlN,
    term::kbCtrlO, term::kbCtrlP, term::kbCtrlQ, term::kbCtrlR, term::kbCtrlS, term::kbCtrlT, term::kbCtrlU,
    term::kbCtrlV, term::kbCtrlW, term::kbCtrlX, term::kbCtrlY, term::kbCtrlZ,
};

void typeText(EditorCore& ed, std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const text::Utf8Char c = text::decodeUtf8(s, i);
        const auto byte = static_cast<unsigned char>(s[i]);
        // An ASCII character is sent both as key code and as code point; a higher one has key code
        // 0 and is carried by the code point alone. A byte that is not valid UTF-8 goes out as a
        // bare key code.
        if (c.valid) ed.processKey(key(term::KeyCode{static_cast<std::uint16_t>(c.cp < 0x80 ? c.cp : 0)},
                                       term::modNone, c.cp));
        else ed.processKey(key(term::KeyCode{byte}));
        i += static_cast<std::size_t>(c.length);
    }
}

}  // namespace

// Reads words separated by blanks: a key name, a control letter, a single character, or text in
// quotes, where blanks are typed too. For `^K b "x y" S-Left` the editor gets Ctrl+K, b, then x,
// blank and y, and last Left with Shift.
void pressKeys(EditorCore& ed, std::string_view keys) {
    std::size_t i = 0;
    while (i < keys.size()) {
        if (keys[i] == ' ') { ++i; continue; }
        if (keys[i] == '"') {
            const std::size_t close = keys.find('"', i + 1);
            typeText(ed, keys.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        std::size_t end = keys.find(' ', i);
        if (end == std::string_view::npos) end = keys.size();
        std::string word(keys.substr(i, end - i));
        i = end;
        std::uint8_t mods = term::modNone;
        // Shift is taken off before the lookup, so it combines with any name left: "S-C-Left"
        // finds "C-Left" and is sent with both Shift and Ctrl.
        if (word.starts_with("S-")) { mods = term::modShift; word = word.substr(2); }
        if (auto it = namedKeys().find(word); it != namedKeys().end()) {
            // A copy, because the modifiers added here must not stay in the shared table.
            term::KeyInput k = it->second;
            k.mods |= mods;
            if (word.starts_with("C-")) k.mods |= term::modCtrl;
            ed.processKey(k);
            continue;
        }
        if (word.size() == 2 && word[0] == '^' && word[1] >= 'A' && word[1] <= 'Z') {
            ed.processKey(key(kCtrlLetters[word[1] - 'A'], mods | term::modCtrl));
            continue;
        }
        if (word.size() == 1) {  // a plain letter, e.g. after a prefix key
            typeText(ed, word);
            continue;
        }
        // Marks the test as failed but goes on with the next word, so one run reports every
        // unknown name.
        ADD_FAILURE() << "unknown key name " << word;
    }
}

}  // namespace editor::testing
