/*
 * Feeds raw terminal bytes to the decoder and checks the events that come out. Time is a number in
 * milliseconds passed in by the caller, so no test sleeps. feed() returns what the bytes settle at
 * once, expire() what only the passing of time settles, and nextTimeoutMs() the wait until
 * expire() has something to do, or -1. Pending bytes, an open paste, held buttons and the last
 * click live in the decoder between calls, so cases that must not affect each other get a fresh
 * one.
 */
#include "term/input_decoder.h"

#include <gtest/gtest.h>

#include "term/keys.h"

namespace term {
namespace {

// Makes a failing case readable in the test log: printable characters stay, while space, control
// bytes and bytes from 0x7F up become \x and two digits, so ESC [ A prints as \x1B[A.
std::string hex(std::string_view s) {
    std::string out;
    static const char* d = "0123456789ABCDEF";
    // The unsigned type matters: where char is signed, 0xC3 would be negative and c >> 4 would
    // index in front of the digits.
    for (unsigned char c : s) {
        if (c >= 0x21 && c < 0x7F) out += static_cast<char>(c);
        else { out += "\\x"; out += d[c >> 4]; out += d[c & 15]; }
    }
    return out;
}

// Feeds the bytes at t=0 and lets every timeout pass.
std::vector<InputEvent> decodeAll(std::string_view bytes, InputDecoder& d) {
    auto out = d.feed(bytes, 0);
    // 1000 is past the 40 ms wait of an escape and the 400 ms before a held button repeats, but
    // short of the 2000 ms an unfinished paste is given.
    for (auto& e : d.expire(1000)) out.push_back(e);
    return out;
}

// One row: the bytes, then the code and modifiers they must give. The code follows the PC BIOS
// pattern, scan code in the high byte and character in the low one, so "a" is 0x1E61; keys without
// a character have 0 there, as Up in 0x4800. The bytes are a C string and end at the first NUL.
struct KeyCase {
    const char* bytes;
    std::uint16_t code;
    std::uint8_t mods;
};

// Each row must give exactly one key and leave nothing pending, so a sequence that is decoded but
// not fully consumed fails too.
void expectKeys(const KeyCase* begin, const KeyCase* end) {
    for (const KeyCase* c = begin; c != end; ++c) {
        // A new decoder for each row keeps leftovers of a failed row out of the next.
        InputDecoder d;
        const auto events = decodeAll(c->bytes, d);
        // Guards events[0] below. ASSERT leaves only this helper, so after a wrong count the
        // remaining rows are skipped while the calling test goes on.
        ASSERT_EQ(events.size(), 1u) << hex(c->bytes);
        EXPECT_EQ(events[0].kind, InputKind::Key) << hex(c->bytes);
        EXPECT_EQ(value(events[0].key.code), c->code) << hex(c->bytes) << " gave " << std::hex << value(events[0].key.code);
        EXPECT_EQ(events[0].key.mods, c->mods) << hex(c->bytes);
        EXPECT_EQ(d.pendingBytes(), 0u) << hex(c->bytes);
    }
}

// With no Backspace byte set, DEL and BS both mean Backspace. CR is Enter but LF is Ctrl+J, and
// the lone ESC in the last row becomes a key only through the expire() in decodeAll.
TEST(InputDecoder, PlainBytes) {
    const KeyCase cases[] = {
        {"a", 0x1E61, modNone},      {"A", 0x1E41, modNone},      {"1", 0x0231, modNone},
        {" ", 0x3920, modNone},      {"\r", 0x1C0D, modNone},     {"\t", 0x0F09, modNone},
        {"\x7F", 0x0E08, modNone},   {"\b", 0x0E08, modNone},     {"\x01", 0x1E01, modCtrl},
        {"\x0B", 0x250B, modCtrl},   {"\x11", 0x1011, modCtrl},   {"\x1A", 0x2C1A, modCtrl},
        {"\n", 0x240A, modCtrl},     {"\x1C", 0x2B1C, modCtrl},   {"\x1D", 0x1B1D, modCtrl},
        {"\x1B", 0x011B, modNone},
    };
    expectKeys(std::begin(cases), std::end(cases));
    InputDecoder d;  // NUL does not fit the table's C strings
    // The length is given because a string_view made from the literal alone would stop at the NUL
    // and be empty.
    const auto nul = decodeAll(std::string_view("\0", 1), d);
    ASSERT_EQ(nul.size(), 1u);
    EXPECT_EQ(nul[0].key.code, kbCtrlAt);
}

// The number after the semicolon is 1 plus a mask of Shift 1, Alt 2 and Ctrl 4. So 1;5D is
// Ctrl+Left and 1;6D, 1 + 4 + 1, is Ctrl+Shift+Left. Shift leaves an arrow's code alone (Right
// stays 0x4D00), while Ctrl and Alt select other codes, such as 0x7300 and 0x9800; function keys
// have separate codes for Shift as well.
TEST(InputDecoder, XtermSequences) {
    const KeyCase cases[] = {
        {"\x1B[A", 0x4800, modNone},        {"\x1B[B", 0x5000, modNone},
        {"\x1B[C", 0x4D00, modNone},        {"\x1B[D", 0x4B00, modNone},
        {"\x1BOA", 0x4800, modNone},        {"\x1B[H", 0x4700, modNone},
        {"\x1B[F", 0x4F00, modNone},        {"\x1BOH", 0x4700, modNone},
        {"\x1B[1;5D", 0x7300, modCtrl},     {"\x1B[1;5C", 0x7400, modCtrl},
        {"\x1B[1;2C", 0x4D00, modShift},    {"\x1B[1;6D", 0x7300, modCtrl | modShift},
        {"\x1B[1;5H", 0x7700, modCtrl},     {"\x1B[1;5F", 0x7500, modCtrl},
        {"\x1B[1;3A", 0x9800, modAlt},      {"\x1B[1;5A", 0x8D00, modCtrl},
        {"\x1B[5~", 0x4900, modNone},       {"\x1B[6~", 0x5100, modNone},
        {"\x1B[5;5~", 0x8400, modCtrl},     {"\x1B[6;5~", 0x7600, modCtrl},
        {"\x1B[2~", 0x5200, modNone},       {"\x1B[3~", 0x5300, modNone},
        {"\x1B[2;5~", 0x0400, modCtrl},     {"\x1B[2;2~", 0x0500, modShift},
        {"\x1B[3;5~", 0x0600, modCtrl},     {"\x1B[3;2~", 0x0700, modShift},
        {"\x1BOP", 0x3B00, modNone},        {"\x1BOS", 0x3E00, modNone},
        {"\x1B[15~", 0x3F00, modNone},      {"\x1B[21~", 0x4400, modNone},
        {"\x1B[23~", 0x8500, modNone},      {"\x1B[24~", 0x8600, modNone},
        {"\x1B[1;2P", 0x5400, modShift},    {"\x1B[1;5P", 0x5E00, modCtrl},
        {"\x1B[1;3P", 0x6800, modAlt},      {"\x1B[1;2R", 0x5600, modShift},
        {"\x1B[15;2~", 0x5800, modShift},   {"\x1B[21;5~", 0x6700, modCtrl},
        {"\x1B[21;3~", 0x7100, modAlt},     {"\x1B[19;2~", 0x5B00, modShift},
        {"\x1B[Z", 0x0F00, modShift},       {"\x1BOM", 0x1C0D, modNone},
        {"\x1BOm", 0x4A2D, modNone},        {"\x1BOk", 0x4E2B, modNone},
    };
    expectKeys(std::begin(cases), std::end(cases));
}

// The Linux console sends F1 to F5 with a second bracket. rxvt puts the modifier in the last byte:
// $ in place of ~ is Shift, ^ is Ctrl, and a lower-case arrow letter is Shift after ESC [ or Ctrl
// after ESC O. A further ESC in front of a whole sequence adds Alt.
TEST(InputDecoder, LinuxConsoleAndRxvtSequences) {
    const KeyCase cases[] = {
        {"\x1B[[A", 0x3B00, modNone},   {"\x1B[[E", 0x3F00, modNone},
        {"\x1B[1~", 0x4700, modNone},   {"\x1B[4~", 0x4F00, modNone},
        {"\x1B[7~", 0x4700, modNone},   {"\x1B[8~", 0x4F00, modNone},
        {"\x1B[25~", 0x5600, modShift}, {"\x1B[34~", 0x5D00, modShift},
        {"\x1B[a", 0x4800, modShift},   {"\x1BOd", 0x7300, modCtrl},
        {"\x1B[2$", 0x0500, modShift},  {"\x1B[3^", 0x0600, modCtrl},
        {"\x1B[11^", 0x5E00, modCtrl},  {"\x1B\x1B[A", 0x9800, modAlt},
    };
    expectKeys(std::begin(cases), std::end(cases));
}

// ESC [ and ESC O also begin longer sequences, so they turn into Alt+[ and Alt+Shift+O only after
// the timeout. The literals before 1 and 0 are split because a hex escape would take the digit in
// as well.
TEST(InputDecoder, AltByEscapePrefix) {
    const KeyCase cases[] = {
        {"\x1Bx", 0x2D00, modAlt},          {"\x1BX", 0x2D00, modAlt | modShift},
        {"\x1B" "1", 0x7800, modAlt},       {"\x1B" "0", 0x8100, modAlt},
        {"\x1B-", 0x8200, modAlt},          {"\x1B=", 0x8300, modAlt},
        {"\x1B ", 0x0200, modAlt},          {"\x1B\x7F", 0x0800, modAlt},
        {"\x1B\r", 0x1C00, modAlt},         {"\x1B[", 0x1A00, modAlt},
        {"\x1BO", 0x1800, modAlt | modShift},
    };
    expectKeys(std::begin(cases), std::end(cases));
}

// xterm writes 27;modifiers;character~ and kitty character;modifiers u, and both must end in the
// same key: 27;5;13~ and 13;5u are Ctrl+Enter, 0x1C0A. In the last row 69 is 1 + 64 + 4, Caps Lock
// and Ctrl, of which only Ctrl is kept.
TEST(InputDecoder, ModifyOtherKeysAndKitty) {
    const KeyCase cases[] = {
        {"\x1B[27;5;13~", 0x1C0A, modCtrl},   {"\x1B[27;5;127~", 0x0E7F, modCtrl},
        {"\x1B[27;5;8~", 0x0E7F, modCtrl},    {"\x1B[27;2;9~", 0x0F00, modShift},
        {"\x1B[27;5;91~", 0x1A1B, modCtrl},   {"\x1B[27;5;93~", 0x1B1D, modCtrl},
        {"\x1B[27;5;92~", 0x2B1C, modCtrl},   {"\x1B[27;3;49~", 0x7800, modAlt},
        {"\x1B[27;5;105~", 0x1709, modCtrl},  {"\x1B[27;3;8~", 0x0800, modAlt},
        {"\x1B[13;5u", 0x1C0A, modCtrl},      {"\x1B[127;5u", 0x0E7F, modCtrl},
        {"\x1B[27u", 0x011B, modNone},        {"\x1B[104;5u", 0x2308, modCtrl},
        {"\x1B[107;5u", 0x250B, modCtrl},     {"\x1B[119;5u", 0x1117, modCtrl},
        {"\x1B[120;3u", 0x2D00, modAlt},      {"\x1B[48;3u", 0x8100, modAlt},
        {"\x1B[97;2u", 0x1E41, modShift},     {"\x1B[9;2u", 0x0F00, modShift},
        {"\x1B[57412u", 0x4A2D, modNone},     {"\x1B[57413u", 0x4E2B, modNone},
        {"\x1B[32;3u", 0x0200, modAlt},       {"\x1B[107;69u", 0x250B, modCtrl},  // Caps Lock ignored
    };
    expectKeys(std::begin(cases), std::end(cases));
}

// Key releases (the :3), answers to queries, focus reports, a paste end without a start and
// unknown numbers must be swallowed whole. If only the front were taken, the rest would arrive as
// typed characters.
TEST(InputDecoder, KittyReleaseAndRepliesGiveNothing) {
    for (const char* bytes : {"\x1B[97;1:3u", "\x1B[?1u", "\x1B[?1;2c", "\x1B[I", "\x1B[O",
                              "\x1B[>0;95;0c", "\x1B[201~", "\x1B[99~", "\x1B[1 q"}) {
        InputDecoder d;
        EXPECT_TRUE(decodeAll(bytes, d).empty()) << hex(bytes);
        EXPECT_EQ(d.pendingBytes(), 0u) << hex(bytes);
    }
}

// U+00E9 fits in the low byte and is given as code 0x00E9 too. U+4E2D does not: as a code it would
// look like a key with scan code 0x4E, so the code is kbNoKey and the character is in unicode
// alone.
TEST(InputDecoder, Utf8Characters) {
    InputDecoder d;
    const auto events = decodeAll("\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\xFF", d);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].key.unicode, 0xE9u);
    EXPECT_EQ(value(events[0].key.code), 0x00E9);
    EXPECT_EQ(events[1].key.unicode, 0x4E2Du);
    EXPECT_EQ(events[1].key.code, kbNoKey);
    EXPECT_EQ(events[2].key.unicode, 0x1F600u);
    EXPECT_EQ(events[3].key.unicode, 0xFFu);  // not UTF-8: the byte itself
    InputDecoder alt;
    // ESC in front of a multi-byte character modifies the whole character, giving one event
    // instead of Esc followed by a letter.
    const auto altE = decodeAll("\x1B\xC3\xA9", alt);
    ASSERT_EQ(altE.size(), 1u);
    EXPECT_EQ(altE[0].key.mods, modAlt);
}

// The bytes come one at a time, 1 ms apart. The longest case has 10 bytes, so its last one arrives
// at 9 ms, well inside the 40 ms wait, and the event must come from feed() without any expire().
TEST(InputDecoder, SequencesSplitAcrossFeeds) {
    for (const std::string bytes : {"\x1B[1;5D", "\x1B[27;5;13~", "\x1B[<0;10;5M", "\xE4\xB8\xAD",
                                    "\x1B[[A", "\x1B\x1B[A"}) {
        InputDecoder whole;
        // The mouse case leaves a button down, and the expire(1000) in decodeAll would add a
        // repeat event to the one expected.
        whole.setAutoRepeat(false);
        const auto want = decodeAll(bytes, whole);
        ASSERT_EQ(want.size(), 1u) << hex(bytes);
        InputDecoder d;
        std::vector<InputEvent> got;
        for (size_t i = 0; i < bytes.size(); ++i)
            for (auto& e : d.feed(bytes.substr(i, 1), static_cast<std::int64_t>(i))) got.push_back(e);
        ASSERT_EQ(got.size(), 1u) << hex(bytes);
        EXPECT_EQ(got[0].kind, want[0].kind) << hex(bytes);
        EXPECT_EQ(got[0].key.code, want[0].key.code) << hex(bytes);
        EXPECT_EQ(got[0].key.mods, want[0].key.mods) << hex(bytes);
    }
}

TEST(InputDecoder, LoneEscapeWaitsForItsTimeout) {
    InputDecoder d;
    EXPECT_TRUE(d.feed("\x1B", 100).empty());
    // The ESC came at 100 and waits 40 ms, so it is due at 140. The checks at 139 and 140 show
    // that the deadline itself already counts as passed.
    EXPECT_EQ(d.nextTimeoutMs(100), 40);
    EXPECT_EQ(d.nextTimeoutMs(120), 20);
    EXPECT_TRUE(d.expire(139).empty());
    const auto e = d.expire(140);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].key.code, kbEsc);
    EXPECT_EQ(d.nextTimeoutMs(140), -1);
    // A key within the wait makes it Alt; a slow drip of one sequence still
    // times out from its first byte.
    EXPECT_TRUE(d.feed("\x1B", 200).empty());
    const auto alt = d.feed("f", 210);
    ASSERT_EQ(alt.size(), 1u);
    EXPECT_EQ(alt[0].key.code, kbAltF);
    EXPECT_TRUE(d.feed("\x1B[1", 300).empty());
    EXPECT_TRUE(d.feed(";", 330).empty());
    // The first byte came at 300, so the end is at 340 and 10 ms are left; counted from the
    // semicolon at 330 it would be 40.
    EXPECT_EQ(d.nextTimeoutMs(330), 10);
    EXPECT_TRUE(d.expire(340).empty());  // broken sequence: dropped
    EXPECT_EQ(d.pendingBytes(), 0u);
    // Two ESCs: two Esc keys.
    d.feed("\x1B\x1B", 400);
    // With nothing after them the two do not merge into an Alt key, as they would in front of [A.
    EXPECT_EQ(d.expire(500).size(), 2u);
}

TEST(InputDecoder, KeysAfterASequenceWaitAfresh) {
    InputDecoder d;
    // The arrow is complete and returned at once; the ESC behind it starts a wait of its own at 0.
    const auto first = d.feed("\x1B[A\x1B", 0);
    ASSERT_EQ(first.size(), 1u);
    // An empty feed must neither settle the ESC nor restart its wait: at 30, 10 of the 40 ms
    // remain.
    EXPECT_TRUE(d.feed("", 30).empty());
    EXPECT_EQ(d.nextTimeoutMs(30), 10);
}

TEST(InputDecoder, BracketedPaste) {
    InputDecoder d;
    // The x comes out at once, the paste only when its end marker is complete. Inside it the arrow
    // sequence and the line ends must stay plain text, and the first half of a two-byte character
    // ends this feed.
    auto events = d.feed("x\x1B[200~line 1\r\n\x1B[A\xC3", 0);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(d.inPaste());
    // This feed ends in the middle of the end marker, so those four bytes must be held back until
    // the next one shows whether they are text.
    for (auto& e : d.feed("\xA9 end\x1B[20", 5)) events.push_back(e);
    for (auto& e : d.feed("1~y", 6)) events.push_back(e);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].kind, InputKind::Paste);
    EXPECT_EQ(events[1].paste, "line 1\r\n\x1B[A\xC3\xA9 end");
    EXPECT_EQ(value(events[2].key.code), 0x1579);
    EXPECT_FALSE(d.inPaste());
}

TEST(InputDecoder, PasteWithoutEndStopsAfterSilence) {
    InputDecoder d;
    // The last three bytes could be the start of the end marker and are held back; when the paste
    // times out they turn out to be text and belong to the result.
    EXPECT_TRUE(d.feed("\x1B[200~abc\x1B[2", 0).empty());
    EXPECT_EQ(d.nextTimeoutMs(0), 2000);
    EXPECT_TRUE(d.expire(1999).empty());
    const auto e = d.expire(2000);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].paste, "abc\x1B[2");
    EXPECT_FALSE(d.inPaste());
    const auto k = d.feed("q", 2001);
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(k[0].kind, InputKind::Key);
}

// A paste without limit must not pile up in memory, so it is handed out in several events while it
// is still open.
TEST(InputDecoder, HugePasteComesInBoundedChunks) {
    InputDecoder d;
    d.feed("\x1B[200~", 0);
    const std::string block(100000, 'z');
    size_t total = 0;
    for (int i = 0; i < 30; ++i) {
        for (auto& e : d.feed(block, i)) total += e.paste.size();
        EXPECT_LE(d.pendingBytes(), InputDecoder::kMaxPasteChunk + 8);
    }
    for (auto& e : d.feed("\x1B[201~", 40)) total += e.paste.size();
    // 30 blocks of 100000 bytes: nothing may be lost or doubled where one chunk ends and the next
    // begins, nor when the end marker brings out the rest.
    EXPECT_EQ(total, 3000000u);
}

// x and y count from 0, whereas the terminal's reports count from 1.
struct MouseCase {
    const char* bytes;
    MouseAction action;
    std::uint8_t buttons;
    std::uint8_t mods;
    int x, y;
};

// In the first number the low bits name the button (0 left, 2 right, 3 none), 4 adds Shift, 16
// Ctrl, 32 motion and 64 the wheel, so 35 is 32 + 3, a move with no button. M ends a press and m a
// release. A position of 0;0 stays at 0,0 and does not become -1. In the old form of the last row
// each value is a byte 32 higher: a space is button 0 and ! is column 1.
TEST(InputDecoder, SgrMouse) {
    const MouseCase cases[] = {
        {"\x1B[<0;10;5M", MouseAction::Down, mbLeft, modNone, 9, 4},
        {"\x1B[<32;11;5M", MouseAction::Move, mbLeft, modNone, 10, 4},
        {"\x1B[<0;11;6m", MouseAction::Up, mbNone, modNone, 10, 5},
        {"\x1B[<35;1;1M", MouseAction::Move, mbNone, modNone, 0, 0},
        {"\x1B[<2;3;4M", MouseAction::Down, mbRight, modNone, 2, 3},
        {"\x1B[<2;3;4m", MouseAction::Up, mbNone, modNone, 2, 3},
        {"\x1B[<64;7;8M", MouseAction::WheelUp, mbNone, modNone, 6, 7},
        {"\x1B[<65;7;8M", MouseAction::WheelDown, mbNone, modNone, 6, 7},
        {"\x1B[<4;1;1M", MouseAction::Down, mbLeft, modShift, 0, 0},
        {"\x1B[<16;300;200M", MouseAction::Down, mbLeft, modCtrl, 299, 199},
        {"\x1B[<0;0;0m", MouseAction::Up, mbNone, modNone, 0, 0},
        {"\x1B[M !!", MouseAction::Down, mbLeft, modNone, 0, 0},  // without SGR
    };
    InputDecoder d;  // one decoder: the held buttons carry over
    d.setAutoRepeat(false);
    for (const auto& c : cases) {
        const auto events = d.feed(c.bytes, 0);
        ASSERT_EQ(events.size(), 1u) << hex(c.bytes);
        const MouseInput& m = events[0].mouse;
        EXPECT_EQ(events[0].kind, InputKind::Mouse) << hex(c.bytes);
        EXPECT_EQ(m.action, c.action) << hex(c.bytes);
        EXPECT_EQ(m.buttons, c.buttons) << hex(c.bytes);
        EXPECT_EQ(m.mods, c.mods) << hex(c.bytes);
        EXPECT_EQ(m.x, c.x) << hex(c.bytes);
        EXPECT_EQ(m.y, c.y) << hex(c.bytes);
    }
}

TEST(InputDecoder, DoubleClickNeedsSamePlaceAndShortGap) {
    struct Case { int x2; std::int64_t t2; bool dbl; };
    // The first press is at column 5, time 0. A gap of 400 still counts and 401 does not, and one
    // column to the side is enough to make it a single click.
    const Case cases[] = {{5, 300, true}, {5, 400, true}, {5, 401, false}, {6, 100, false}};
    for (const auto& c : cases) {
        InputDecoder d;
        d.feed("\x1B[<0;5;5M\x1B[<0;5;5m", 0);
        const std::string second = "\x1B[<0;" + std::to_string(c.x2) + ";5M";
        const auto e = d.feed(second, c.t2);
        ASSERT_EQ(e.size(), 1u);
        EXPECT_EQ(e[0].mouse.doubleClick, c.dbl) << c.x2 << " at " << c.t2;
    }
    // A third click is a single again.
    InputDecoder d;
    d.feed("\x1B[<0;5;5M\x1B[<0;5;5m", 0);
    EXPECT_TRUE(d.feed("\x1B[<0;5;5M\x1B[<0;5;5m", 100)[0].mouse.doubleClick);
    // It comes only 100 ms after the second click, so the gap alone would allow it; a double click
    // uses up its pair and the count starts again.
    EXPECT_FALSE(d.feed("\x1B[<0;5;5M", 200)[0].mouse.doubleClick);
}

// The first repeat comes 400 ms after the press, further ones every 50 ms. The drag at 1200
// changes the reported place but not the deadline, which stays at 1400.
TEST(InputDecoder, HeldButtonRepeats) {
    InputDecoder d;
    d.feed("\x1B[<0;3;3M", 1000);
    EXPECT_EQ(d.nextTimeoutMs(1000), 400);
    EXPECT_TRUE(d.expire(1399).empty());
    d.feed("\x1B[<32;4;3M", 1200);  // dragging moves the repeat position
    auto e = d.expire(1400);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].mouse.action, MouseAction::Auto);
    EXPECT_EQ(e[0].mouse.x, 3);
    EXPECT_EQ(e[0].mouse.buttons, mbLeft);
    EXPECT_EQ(d.nextTimeoutMs(1400), 50);
    EXPECT_EQ(d.expire(1450).size(), 1u);
    // The next repeat was due at 1500, so eleven have come due by 2000, yet a single event is
    // returned.
    EXPECT_EQ(d.expire(2000).size(), 1u);  // a late call gives one, not a burst
    d.feed("\x1B[<0;4;3m", 2010);
    // The release ends the repeating: no timeout is left, and a much later expire() finds nothing.
    EXPECT_EQ(d.nextTimeoutMs(2010), -1);
    EXPECT_TRUE(d.expire(5000).empty());
}

TEST(InputDecoder, AddedSequencesWin) {
    InputDecoder d;
    d.addSequence("\x1B[11~", kbF12, modNone);      // overrides the built-in F1
    d.addSequence("\x1B[1;9Z", kbAltTab, modAlt);   // a sequence nothing else knows
    d.addSequence("x", kbF1, modNone);              // not a sequence: ignored
    const auto a = decodeAll("\x1B[11~", d);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].key.code, kbF12);
    const auto b = decodeAll("\x1B[1;9Z", d);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].key.code, kbAltTab);
    const auto c = decodeAll("x", d);
    ASSERT_EQ(c.size(), 1u);
    // The code is still that of the x key, so the entry that does not start with ESC had no effect
    // on plain typing.
    EXPECT_EQ(value(c[0].key.code), 0x2D78);
}

// What the garbage itself produces is left open. Checked are the limit on what is stored, that the
// timeout empties it, and that the next good sequence is read as one key with nothing stuck to it.
TEST(InputDecoder, GarbageIsBoundedAndRecovers) {
    const std::string cases[] = {
        "\x1B[" + std::string(500, '1'),   // runaway parameters
        "\x1B[1;5\x01",                    // control byte inside a sequence
        "\x1B[<0;1",                       // cut-off mouse report
        "\x1BO\x80",
        std::string(20, '\x1B'),
        "\xF0\x9F",                        // cut-off UTF-8
    };
    for (const auto& bytes : cases) {
        InputDecoder d;
        d.feed(bytes, 0);
        // Checked before any timeout, so the 500 digits must be bounded while they arrive and not
        // by the later expire().
        EXPECT_LE(d.pendingBytes(), InputDecoder::kMaxSequence) << hex(bytes);
        d.expire(1000);
        EXPECT_EQ(d.pendingBytes(), 0u) << hex(bytes);
        const auto after = d.feed("\x1B[A", 2000);
        ASSERT_EQ(after.size(), 1u) << hex(bytes);
        EXPECT_EQ(after[0].key.code, kbUp) << hex(bytes);
    }
}

}  // namespace
}  // namespace term

namespace term {
namespace {

// Terminals whose Backspace sends DEL (terminfo kbs=^?, as xterm and tmux)
// leave BS to Ctrl+H; where Backspace sends BS, BS stays Backspace.
TEST(InputDecoder, BackspaceByteTellsBackspaceFromCtrlH) {
    struct Case { char kbs; const char* bytes; std::uint16_t code; std::uint8_t mods; };
    const Case cases[] = {
        {0x7F, "\b", 0x2308, modCtrl},   {0x7F, "\x7F", 0x0E08, modNone},
        {0x08, "\b", 0x0E08, modNone},   {0x08, "\x7F", 0x0E08, modNone},
        {0x7F, "\x1B[27;5;104~", 0x2308, modCtrl},  // modifyOtherKeys level 2
        {0x7F, "\x1B[27;5;127~", 0x0E7F, modCtrl},  // Ctrl+Backspace
    };
    for (const Case& c : cases) {
        InputDecoder d;
        // The setting changes the meaning of BS alone, between 0x0E08 and 0x2308; DEL is Backspace
        // under both values. The long sequences name their character (104 is h, 127 is DEL) and do
        // not depend on it.
        d.setBackspaceByte(c.kbs);
        const auto events = decodeAll(c.bytes, d);
        ASSERT_EQ(events.size(), 1u) << hex(c.bytes);
        EXPECT_EQ(value(events[0].key.code), c.code) << hex(c.bytes) << " kbs " << int(c.kbs);
        EXPECT_EQ(events[0].key.mods, c.mods) << hex(c.bytes);
    }
}

// xterm with modifyOtherKeys at level 2 sends Ctrl+H as a sequence, so its
// answer to the query makes a bare BS Ctrl+Backspace; without that answer
// (tmux, screen, other terminals) BS stays Ctrl+H.
TEST(InputDecoderTest, BareBsIsCtrlBackspaceOnceXtermSaysModifiedKeysAreSequences) {
    struct Case {
        std::string reply;
        std::uint16_t code;
    };
    const Case cases[] = {
        {"", 0x2308},                // no answer: Ctrl+H
        {"\x1B[>4;2m", 0x0E7F},     // level 2: Ctrl+Backspace
        {"\x1B[>4;1m", 0x2308},     // level 1 still sends Ctrl+H as BS
        {"\x1B[>4m", 0x2308},
    };
    for (const Case& c : cases) {
        InputDecoder d;
        d.setBackspaceByte(0x7F);
        // The reply gives no event but changes the decoder's state, so the BS that follows must go
        // to the same decoder.
        EXPECT_TRUE(decodeAll(c.reply, d).empty()) << hex(c.reply);
        const auto events = decodeAll("\x08", d);
        ASSERT_EQ(events.size(), 1u) << hex(c.reply);
        EXPECT_EQ(value(events[0].key.code), c.code) << hex(c.reply);
        EXPECT_EQ(events[0].key.mods, modCtrl) << hex(c.reply);
    }
    // Ctrl+H the letter, as that xterm sends it.
    InputDecoder d;
    // Here the character number 104 names the letter, so the key stays Ctrl+H even though a bare
    // BS now means Ctrl+Backspace.
    d.setBackspaceByte(0x7F);
    decodeAll("\x1B[>4;2m", d);
    const auto events = decodeAll("\x1B[27;5;104~", d);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(value(events[0].key.code), 0x2308);
}

// Every key carries the bytes it was read from, for the key test.
TEST(InputDecoderTest, KeysCarryTheBytesTheyCameFrom) {
    // A prefix belongs to its key, so the last one carries both ESC and x. Joined together, the
    // four raw strings are the input again: 1 + 6 + 2 + 2 bytes.
    InputDecoder d;
    const auto events = decodeAll("a\x1B[1;5D\xC3\xA6\x1Bx", d);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].key.raw, "a");
    EXPECT_EQ(events[1].key.raw, "\x1B[1;5D");
    EXPECT_EQ(events[2].key.raw, "\xC3\xA6");
    EXPECT_EQ(events[3].key.raw, "\x1Bx");
}

}  // namespace
}  // namespace term
