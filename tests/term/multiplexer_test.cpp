/*
 * Checks how a multiplexer is told from three environment values, how a sequence is wrapped to
 * reach the terminal around it, and which 8-bit characters count as Alt keys.
 */
#include <gtest/gtest.h>

#include "term/multiplexer.h"

namespace {

using term::Multiplexer;

TEST(Multiplexer, NamedByItsVariablesOrTheTerminalType) {
    struct Case {
        const char *tmux, *sty, *term;
        Multiplexer want;
    };
    // The variables go before the terminal type, so the first row is tmux despite "screen". Empty
    // ones count as unset, and the third row is settled by its type.
    const Case cases[] = {
        {"/tmp/tmux-0/default,1,0", nullptr, "screen", Multiplexer::Tmux},
        {nullptr, "1234.pts-0.host", "screen.xterm-256color", Multiplexer::Screen},
        {"", "", "tmux-256color", Multiplexer::Tmux},
        {nullptr, nullptr, "screen-256color", Multiplexer::Screen},
        {nullptr, nullptr, "xterm-256color", Multiplexer::None},
        {nullptr, nullptr, nullptr, Multiplexer::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(term::multiplexerFrom(c.tmux, c.sty, c.term), c.want) << (c.term ? c.term : "(no TERM)");
}

TEST(Multiplexer, PassThroughWrapsTheSequenceForTheOuterTerminal) {
    // tmux wants its own prefix and the inner ESC doubled; screen takes the sequence unchanged
    // inside the envelope.
    EXPECT_EQ(term::passedThrough(Multiplexer::Tmux, "\x1B[?1036h"), "\x1BPtmux;\x1B\x1B[?1036h\x1B\\");
    EXPECT_EQ(term::passedThrough(Multiplexer::Screen, "\x1B[?1036h"), "\x1BP\x1B[?1036h\x1B\\");
    EXPECT_EQ(term::passedThrough(Multiplexer::None, "\x1B[?1036h"), "\x1B[?1036h");
}

TEST(Multiplexer, EightBitCharactersThatStandForAltKeys) {
    // 0xE6 is f, 0x66, with the top bit set.
    EXPECT_EQ(term::eightBitAltKey(U'\u00E6'), 'f');  // Alt+F
    EXPECT_EQ(term::eightBitAltKey(U'\u00F8'), 'x');  // Alt+X
    EXPECT_EQ(term::eightBitAltKey(U'\u00B1'), '1');  // Alt+1
    EXPECT_EQ(term::eightBitAltKey(U'\u00C6'), 0);    // Alt+Shift+F: no Zarn key
    EXPECT_EQ(term::eightBitAltKey(U'f'), 0);
    EXPECT_EQ(term::eightBitAltKey(U'\u0153'), 0);
}

}  // namespace
