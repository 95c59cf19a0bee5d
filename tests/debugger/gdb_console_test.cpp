// The gdb command line's text: typing, erasing whole characters, the
// history on Up and Down, gdb's answers with tabs and without a last line
// end, and the transcript's limit.
#include <gtest/gtest.h>

#include "debugger/gdb_console.h"
#include "term/keys.h"

namespace debugger {
namespace {

tv::KeyEvent typed(char32_t c) {
    tv::KeyEvent k;
    k.unicode = c;
    return k;
}
tv::KeyEvent pressed(term::KeyCode code) {
    tv::KeyEvent k;
    k.code = code;
    return k;
}

std::vector<std::string> texts(const GdbConsole& c) {
    std::vector<std::string> out;
    for (const DebugRow& r : c.rows()) out.push_back(r.text);
    return out;
}

TEST(GdbConsole, TypingErasingAndRunning) {
    GdbConsole c;
    for (char32_t ch : std::u32string(U"p 1é")) EXPECT_EQ(c.key(typed(ch)), GdbConsole::Key::Edited);
    EXPECT_EQ(c.key(pressed(term::kbBack)), GdbConsole::Key::Edited);  // the é, both bytes
    EXPECT_EQ(c.line(), "p 1");
    tv::KeyEvent altX = typed(U'x');
    altX.mods = term::modAlt;
    EXPECT_EQ(c.key(altX), GdbConsole::Key::Unused);  // the menus' keys go on
    EXPECT_EQ(c.key(pressed(term::kbF10)), GdbConsole::Key::Unused);
    EXPECT_EQ(texts(c), (std::vector<std::string>{"(gdb) p 1_"}));
    EXPECT_EQ(c.key(pressed(term::kbEnter)), GdbConsole::Key::Enter);
    EXPECT_EQ(c.takeLine(), "p 1");
    c.append("$1 = 1\n\tat\tx\npartial");
    EXPECT_EQ(texts(c), (std::vector<std::string>{"(gdb) p 1", "$1 = 1", "        at      x", "partial", "(gdb) _"}));
    c.append(" line\n");
    EXPECT_EQ(texts(c).at(3), "partial line");
}

TEST(GdbConsole, HistoryAndLimit) {
    GdbConsole c;
    EXPECT_EQ(c.key(pressed(term::kbUp)), GdbConsole::Key::Edited);  // nothing to recall
    for (const char* cmd : {"info registers", "next", "next", ""}) {
        for (const char* p = cmd; *p; ++p) c.key(typed(static_cast<char32_t>(*p)));
        c.takeLine();
    }
    c.key(pressed(term::kbUp));
    EXPECT_EQ(c.line(), "next");  // the repeat and the empty line are kept once and not at all
    c.key(pressed(term::kbUp));
    EXPECT_EQ(c.line(), "info registers");
    c.key(pressed(term::kbUp));
    EXPECT_EQ(c.line(), "info registers");
    c.key(pressed(term::kbDown));
    c.key(pressed(term::kbDown));
    EXPECT_EQ(c.line(), "");
    c.key(typed(U'x'));
    c.key(pressed(term::kbEsc));
    EXPECT_EQ(c.line(), "");

    for (std::size_t i = 0; i < GdbConsole::kMaxRows + 10; ++i) c.append(std::to_string(i) + "\n");
    const auto rows = texts(c);
    EXPECT_EQ(rows.size(), GdbConsole::kMaxRows + 1);
    EXPECT_EQ(rows.at(rows.size() - 2), std::to_string(GdbConsole::kMaxRows + 9));
}

}  // namespace
}  // namespace debugger
