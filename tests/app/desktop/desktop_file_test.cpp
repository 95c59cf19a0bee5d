// The desktop file: its byte layout, the round trip of an image, the damage
// the reader refuses, and saving and retrieving the windows of a running
// program (by command, at quit and at start-up) on a headless terminal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>

#include "app/desktop/desktop_file.h"
#include "app/app_fixture.h"
#include "asmtools/edit_window.h"
#include "editor/text_editor.h"
#include "support/temp_dir.h"
#include "tv/desktop.h"

namespace fs = std::filesystem;
using namespace app;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads a little-endian 16-bit value without a bounds check, so both at and at + 1 must lie inside
// b. The shift is done in int, hence the cast back.
std::uint16_t u16At(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
// Overwrites two bytes in place, low byte first. The length of b stays the same, so a damaged copy
// differs from the good one only in the chosen field.
void putU16(Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Builds a numbered edit window whose bounds shift with its number: number 3 gives the rectangle
// 3,3 to 63,20. Tests change single fields of the result, so it has to satisfy the encoder as it
// stands.
StoredWindow fileWindow(int number, std::string name, StoredPos cursor) {
    StoredWindow w;
    w.type = StoredType::FileWindow;
    w.bounds = {number, number, 60 + number, 20};
    w.state = 0x0001;
    w.options = 0x0003;
    w.helpCtx = 1000;
    // Frame, the editor, the bars and the indicator, as edit windows hold them.
    w.subviews = {StoredType::Frame, StoredType::SourceEditor, StoredType::ScrollBar, StoredType::ScrollBar,
                  StoredType::Indicator};
    // An index into subviews: 1 is the source editor.
    w.currentSubview = 1;
    w.flags = 0x0F;
    w.zoomRect = {0, 0, 80, 23};
    w.number = static_cast<std::int16_t>(number);
    // Copies name before the editor initialiser below moves from it; swapping the two statements
    // would leave the title without its text.
    w.title = name;
    // The leading 2, 3 and 4 are subview indices too, naming the two scroll bars and the
    // indicator. With five subviews, 5 is the first reference out of range.
    w.editor = {2, 3, 4, std::move(name), {1, 2}, {5, 2}, cursor};
    return w;
}

// One image that reaches the special cases: file windows stored out of number order, a name of 6 +
// 120 + 9 = 135 characters that exceeds the block's 80, and a hidden clipboard. Other tests rely
// on the order, with window 3 first, window 1 second and the clipboard last.
DesktopImage sampleImage() {
    DesktopImage img;
    const std::string longName = "/work/" + std::string(120, 'd') + "/main.asm";
    img.windows = {fileWindow(3, longName, {4, 17}), fileWindow(1, "/work/a.asm", {0, 2})};
    // The clipboard starts as a file window and then gets its own window type, a plain text editor
    // in slot 1 and number 0.
    StoredWindow clip = fileWindow(1, "", {0, 0});
    clip.type = StoredType::SourceWindow;
    clip.subviews[1] = StoredType::TextEditor;
    clip.number = 0;
    clip.state = 0;  // hidden
    img.windows.push_back(clip);
    DesktopFixedBlock& b = img.block;
    // The block counts numbered windows only, so this is 2 although the stream holds three
    // records.
    b.windowCount = 2;
    // Window n owns bit n, so windows 1 and 3 give 0x000A and bit 0 stays clear.
    b.numberSet = (1 << 1) | (1 << 3);
    b.fileNames[0] = "/work/a.asm";  // the long name has no room in its field
    b.currentWindow = 3;
    // The first index is the window number less one, so this is window 1 and the next line is
    // window 3.
    b.bookmarks.marks[0][4] = 12;
    b.bookmarks.marks[2][0] = 7;
    b.bookmarks.extra[2] = 99;
    b.preferences = {2, "*.S", prefAutosaveDesktop};
    return img;
}

// Uses EXPECT because gtest's ASSERT macros return without a value and so can't stand in a
// function that returns Bytes. A failed encoding is reported here, but the caller still goes on
// with whatever is in out.
Bytes encoded(const DesktopImage& img) {
    Bytes out;
    EXPECT_TRUE(encodeDesktop(img, out));
    return out;
}

}  // namespace

// Pins absolute offsets, so that a changed field size fails here even if writer and reader still
// agree with each other. The names take 15 fields of 81 bytes from 4 to 1219, the marks 15 tables
// of nine words from 1220 to 1490, the extra marks 15 words up to 1520. After the screen size, the
// mask's length byte and 40 characters run from 1522 to 1563, and the flags end the block at 1565.
TEST(DesktopFile, FixedBlockLayoutAndRoundTrip) {
    const DesktopImage img = sampleImage();
    const Bytes bytes = encoded(img);
    // Stops the test before the fixed offsets below would read past a short result.
    ASSERT_GT(bytes.size(), kDesktopFixedBlockSize);
    EXPECT_EQ(u16At(bytes, 0), 2);
    EXPECT_EQ(u16At(bytes, 2), 0x000A);
    EXPECT_EQ(bytes[4], 11) << "name of window 1";
    EXPECT_EQ(bytes[4 + 2 * 81], 0) << "a name beyond its field is left out of the block";
    EXPECT_EQ(bytes[1219], 3);
    EXPECT_EQ(u16At(bytes, 1220), kNoBookmark);
    EXPECT_EQ(u16At(bytes, 1220 + 2 * 4), 12);
    EXPECT_EQ(u16At(bytes, 1220 + 2 * 18), 7) << "window 3 starts after two tables of nine";
    EXPECT_EQ(u16At(bytes, 1490 + 2 * 2), 99);
    EXPECT_EQ(u16At(bytes, 1520), 2);
    EXPECT_EQ(bytes[1522], 3);
    EXPECT_EQ(u16At(bytes, 1563), prefAutosaveDesktop);
    EXPECT_EQ(u16At(bytes, bytes.size() - 2), 0) << "the empty record ends the stream";

    // Comparing whole images also covers the block, where the long name's field is empty on both
    // sides.
    const DesktopDecodeResult r = decodeDesktop(bytes);
    ASSERT_EQ(r.error, DesktopError::None);
    EXPECT_EQ(r.image, img) << "the stream holds the long name whole";
}

TEST(DesktopFile, BlockFromTheTablesLeavesOutLongNames) {
    FileWindowTable table;
    // The two claims hand out numbers 1 and 2, which setName and current then refer to.
    table.claimNumber();
    table.claimNumber();
    table.setName(1, "/a.asm");
    // The slash makes this one character longer than kDesktopNameField.
    table.setName(2, "/" + std::string(kDesktopNameField, 'x'));
    table.current = 2;
    IdeSettings s = defaultSettings();
    s.bookmarks.marks[1][8] = 3;
    const DesktopFixedBlock b = desktopBlockFrom(table, s);
    EXPECT_EQ(b.windowCount, 2);
    // Bits 1 and 2, for windows 1 and 2; bit 0 has no window.
    EXPECT_EQ(b.numberSet, 0x0006);
    EXPECT_EQ(b.fileNames[0], "/a.asm");
    EXPECT_EQ(b.fileNames[1], "");
    EXPECT_EQ(b.currentWindow, 2);
    EXPECT_EQ(b.bookmarks, s.bookmarks);
}

// Each case damages one aspect of a valid file and names the part, fixed block or stream, that
// must be blamed for it.
TEST(DesktopFile, DamagedFilesAreRefused) {
    const Bytes good = encoded(sampleImage());
    // The first record: type at 1565, bounds, state, options, help context,
    // then the subview count at 1589 and the frame's and editor's types.
    constexpr std::size_t rec = kDesktopFixedBlockSize;
    // Past the type (2 bytes), four 4-byte coordinates (16) and three words (6): 1565 + 24 = 1589.
    // The editor's data follows its type directly, three one-byte references and then the name's
    // length at 1597. Being constexpr, these offsets can be used in the lambdas below without a
    // capture.
    constexpr std::size_t subviewCount = rec + 2 + 16 + 6;
    constexpr std::size_t editorType = subviewCount + 3;
    constexpr std::size_t editorRefs = editorType + 2;
    constexpr std::size_t nameLength = editorRefs + 3;
    // Anchors the computed offsets: if the record layout shifts, this stops the test before the
    // cases damage the wrong bytes.
    ASSERT_EQ(u16At(good, editorType), 2000);
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        DesktopError error;
    };
    // The rectangle cases work on window 3, which spans 3 to 63 across. Writing 200 to its left
    // edge puts that beyond the right one, while the oversized coordinate goes into the right
    // edge, so that the rectangle isn't inverted as well and only the limit can refuse it.
    const std::vector<Case> cases = {
        {"shorter than the fixed block", [](Bytes& b) { b.resize(kDesktopFixedBlockSize - 1); },
         DesktopError::FixedBlock},
        {"empty file", [](Bytes& b) { b.clear(); }, DesktopError::FixedBlock},
        {"name length beyond its field", [](Bytes& b) { b[4] = 81; }, DesktopError::FixedBlock},
        {"open mask beyond its field", [](Bytes& b) { b[1522] = 41; }, DesktopError::FixedBlock},
        {"sixteen windows", [](Bytes& b) { putU16(b, 0, 16); }, DesktopError::FixedBlock},
        {"window number 0 in the set", [](Bytes& b) { b[2] |= 1; }, DesktopError::FixedBlock},
        {"current window 16", [](Bytes& b) { b[1219] = 16; }, DesktopError::FixedBlock},
        {"screen size 7", [](Bytes& b) { putU16(b, 1520, 7); }, DesktopError::FixedBlock},
        {"only the fixed block", [](Bytes& b) { b.resize(kDesktopFixedBlockSize); }, DesktopError::Stream},
        {"no empty record", [](Bytes& b) { b.resize(b.size() - 2); }, DesktopError::Stream},
        {"a byte after the empty record", [](Bytes& b) { b.push_back(0); }, DesktopError::Stream},
        {"unknown window type", [](Bytes& b) { putU16(b, rec, 1); }, DesktopError::Stream},
        {"an inverted rectangle", [](Bytes& b) { putU16(b, rec + 2, 200); }, DesktopError::Stream},
        {"a coordinate past the bounds", [](Bytes& b) { putU16(b, rec + 2 + 8, kDesktopMaxCoordinate + 1); },
         DesktopError::Stream},
        {"seventeen subviews", [](Bytes& b) { b[subviewCount] = 17; }, DesktopError::Stream},
        {"no editor in an edit window", [](Bytes& b) { putU16(b, subviewCount + 1, 2000); putU16(b, editorType, 6); },
         DesktopError::Stream},
        {"unknown subview", [](Bytes& b) { putU16(b, subviewCount + 1, 999); }, DesktopError::Stream},
        {"editor reference beyond the subviews", [](Bytes& b) { b[editorRefs] = 5; }, DesktopError::Stream},
        {"file name running past the end", [](Bytes& b) { putU16(b, nameLength, 0xFFFF); }, DesktopError::Stream},
        {"file name longer than any path", [](Bytes& b) { putU16(b, nameLength, kDesktopMaxStreamString + 1); },
         DesktopError::Stream},
        {"negative cursor line",
         [&](Bytes& b) {
             // Skips the name, the two block positions of two 4-byte numbers each and the cursor's
             // column. With the 135-character name that is 1597 + 2 + 135 + 16 + 4 = 1754; setting
             // the top bit of the byte at 1757 makes the little-endian line number negative.
             const std::size_t cursorLine = nameLength + 2 + u16At(b, nameLength) + 4 * 4 + 4;
             b[cursorLine + 3] = 0x80;
         },
         DesktopError::Stream},
        {"cut in the middle of a record", [](Bytes& b) { b.resize(editorRefs); }, DesktopError::Stream},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so damage doesn't add up.
        Bytes b = good;
        c.damage(b);
        const DesktopDecodeResult r = decodeDesktop(b);
        EXPECT_EQ(r.error, c.error) << c.what;
        // A refused file must yield no windows at all, not those decoded before the damage.
        EXPECT_TRUE(r.image.windows.empty()) << c.what;
    }
}

// The writer must turn down images that break the stream's rules, so that a desktop which couldn't
// be read back isn't written in the first place.
TEST(DesktopFile, StreamRulesHoldForWritingAsForReading) {
    struct Case {
        const char* what;
        std::function<void(DesktopImage&)> change;
    };
    // The changes depend on the order in sampleImage: windows[0] is number 3 and the next one
    // already has number 1, so renumbering the first makes a duplicate, and back() is the
    // clipboard.
    const std::vector<Case> cases = {
        {"two windows with one number", [](DesktopImage& d) { d.windows[0].number = 1; }},
        {"a file window without a number", [](DesktopImage& d) { d.windows[0].number = 0; }},
        {"two clipboards", [](DesktopImage& d) { d.windows.push_back(d.windows.back()); }},
        {"an edit window without its editor", [](DesktopImage& d) { d.windows[0].subviews = {StoredType::Frame}; }},
        {"a window of no storable type", [](DesktopImage& d) { d.windows[0].type = StoredType::Frame; }},
        {"a utility window with an editor", [](DesktopImage& d) { d.windows[0].type = StoredType::Calculator; }},
    };
    for (const Case& c : cases) {
        DesktopImage img = sampleImage();
        c.change(img);
        Bytes out;
        EXPECT_FALSE(encodeDesktop(img, out)) << c.what;
        // A refusal leaves no partial bytes that a caller could write out by mistake.
        EXPECT_TRUE(out.empty()) << c.what;
    }
}

// --- in the running program ---------------------------------------------------

namespace {

// A scratch directory that is the current one for the test's time, with an
// application whose screens are kept and whose boxes are answered.
struct DeskDir {
    // Must stay declared before path, which is initialised from it. As this is the current
    // directory, the program's ZARN.DSK lands here under its bare name.
    testsupport::CurrentTempDir tmp;
    fs::path path{tmp.path()};
    std::string file(const std::string& name) const { return (path / name).string(); }
    void write(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // when write returns.
        std::ofstream(path / name, std::ios::binary) << bytes;
    }
    void write(const std::string& name, const Bytes& bytes) const {
        std::ofstream(path / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A file that can't be opened gives an empty result and no error, so tests check for emptiness
    // or size before they use the bytes.
    Bytes read(const std::string& name) const {
        std::ifstream in(path / name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
};

// Takes the preferences first, unlike AppFixture, since most tests here vary only those or
// nothing.
struct Desk : apptest::AppFixture {
    explicit Desk(std::uint16_t prefs = 0, std::vector<std::string> startupFiles = {})
        : AppFixture(std::move(startupFiles), prefs) {
        // Runs after the fixture's own idle work in the same pass. It is installed once the
        // application has been built, so it sees only later passes.
        env.onIdle = [this] {
            screens += term.text() + "\n";
            if (term.text().find(" Error ") != std::string::npos) {
                term.pushKey(term::kbEnter);
                // The empty event marks the pass as having input; without it the loop would stop
                // before the Enter key reaches the error box.
                app->putEvent(tv::Event{});
            }
        };
    }
    // Hides the fixture's function of the same name, as screens below hides its string, so a test
    // on a Desk searches the text gathered by the hook above.
    bool shown(const std::string& text) const { return screens.find(text) != std::string::npos; }
    std::string screens;
};

std::string lines(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "line " + std::to_string(i) + "\n";
    return s;
}

// What a test compares: the file windows from the front, each with its
// number, file, bounds and cursor.
struct Seen {
    int number;
    std::string file;
    tv::Rect bounds;
    editor::TextPos cursor;
    bool operator==(const Seen&) const = default;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of Seen; failed
// comparisons then print readable windows.
void PrintTo(const Seen& s, std::ostream* os) {
    *os << "#" << s.number << " " << s.file << " at (" << s.bounds.a.x << "," << s.bounds.a.y << ")-(" << s.bounds.b.x
        << "," << s.bounds.b.y << ") cursor " << s.cursor.col.value() << ":" << s.cursor.line.value();
}

// fileWindows() lists the windows from back to front, so it is walked in reverse. The hidden
// clipboard isn't among them.
std::vector<Seen> frontToBack(app::IdeApplication& a) {
    std::vector<Seen> out;
    const auto windows = a.fileWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        out.push_back({(*it)->number(), (*it)->fileName(), (*it)->getBounds(), (*it)->editor()->cursorPos()});
    return out;
}

}  // namespace

// Runs the program twice on one directory. The inner scope destroys the first application before
// the second starts, so what the second knows can only come from ZARN.DSK.
TEST(DesktopWiring, WindowsCursorsAndBookmarksComeBackAtTheNextStart) {
    DeskDir dir;
    dir.write("a.asm", lines(40));
    dir.write("b.asm", lines(10));
    std::vector<Seen> before;
    BookmarkTables marks;
    {
        Desk first(prefAutosaveDesktop);
        auto* a = first.app->openEditWindow(dir.file("a.asm"));
        auto* b = first.app->openEditWindow(dir.file("b.asm"));
        ASSERT_TRUE(a && b);
        a->editor()->setCursorPos(editor::Column{4}, editor::LineIndex{30});
        b->editor()->setCursorPos(editor::Column{2}, editor::LineIndex{7});
        b->changeBounds(tv::Rect(5, 3, 50, 20));
        a->select();  // a in front: the stored order is not the opening order
        first.records.settings.bookmarks.marks[0][3] = 30;
        first.records.settings.bookmarks.marks[1][0] = 7;
        first.records.settings.bookmarks.extra[1] = 1;
        marks = first.records.settings.bookmarks;
        // Taken before the loop runs, while the windows are still open.
        before = frontToBack(*first.app);
        first.post(1);  // quit, which saves the desktop
        EXPECT_TRUE(first.run());
    }
    ASSERT_EQ(before.size(), 2u);
    ASSERT_FALSE(dir.read("ZARN.DSK").empty());

    // The retrieval is part of start-up when prefAutosaveDesktop is set, so the checks follow
    // without a run().
    Desk second(prefAutosaveDesktop);
    EXPECT_EQ(frontToBack(*second.app), before);
    EXPECT_EQ(second.records.settings.bookmarks, marks);
    const FileWindowTable& table = second.records.fileWindows;
    EXPECT_EQ(table.count(), 2);
    // The table's mask counts from bit 0, so windows 1 and 2 give 0x0003, while the file's number
    // set holds the same windows as 0x0006.
    EXPECT_EQ(table.mask(), 0x0003);
    EXPECT_EQ(table.name(1), dir.file("a.asm"));
    EXPECT_EQ(table.name(2), dir.file("b.asm"));
    EXPECT_EQ(table.current, 1);
    EXPECT_FALSE(second.app->fileWindows().back()->editor()->hasBlock());
    // The restored windows close as any other: the numbers come free.
    second.app->fileWindows().front()->close();
    // The window closed was the rearmost, b.asm with number 2, whose marks are the table at index
    // 1; its mark there was 7 until now.
    EXPECT_EQ(second.records.fileWindows.count(), 1);
    EXPECT_EQ(second.records.settings.bookmarks.marks[1][0], kNoBookmark) << "closing clears its slot's marks";
}

// A file named on the command line comes to the front, focused, over the
// windows of the retrieved desktop.
TEST(DesktopWiring, AFileNamedOnTheCommandLineIsInFrontOfTheRetrievedDesktop) {
    DeskDir dir;
    dir.write("a.asm", lines(4));
    dir.write("b.asm", lines(4));
    dir.write("named.asm", lines(4));
    {
        Desk first(prefAutosaveDesktop);
        ASSERT_TRUE(first.app->openEditWindow(dir.file("a.asm")));
        ASSERT_TRUE(first.app->openEditWindow(dir.file("b.asm")));
        first.post(1);
        EXPECT_TRUE(first.run());
    }
    Desk second(prefAutosaveDesktop, {dir.file("named.asm")});
    // Read straight after construction: two retrieved windows and the named one.
    const std::vector<Seen> seen = frontToBack(*second.app);
    ASSERT_EQ(seen.size(), 3u) << ::testing::PrintToString(seen);
    EXPECT_EQ(seen.front().file, dir.file("named.asm"));
    EXPECT_TRUE(second.app->fileWindows().back()->getState(tv::sfFocused));
}

// Command 143 saves the desktop and 144 retrieves it; both work without the autosave preference.
TEST(DesktopWiring, RetrieveReplacesTheOpenWindowsAndTakesThePreferences) {
    DeskDir dir;
    dir.write("a.asm", lines(5));
    dir.write("c.asm", lines(5));
    Desk d;
    d.app->openEditWindow(dir.file("a.asm"))->editor()->setCursorPos(editor::Column{1}, editor::LineIndex{3});
    d.post(143);
    // Returns when the queued command is done and input runs dry; the program hasn't quit and can
    // be used further.
    d.run();
    const std::vector<Seen> saved = frontToBack(*d.app);
    d.app->fileWindows().front()->close();
    d.app->openEditWindow(dir.file("c.asm"));
    d.app->openEditWindow(dir.file("c.asm"));
    // Differs from the mask in the file, which was saved with the default *.ASM, so the check
    // below shows that the preferences were taken from the file.
    d.records.settings.preferences.openMask = "*.C";
    d.post(144);
    d.run();
    EXPECT_EQ(frontToBack(*d.app), saved);
    EXPECT_EQ(d.records.fileWindows.count(), 1);
    EXPECT_EQ(d.records.settings.preferences.openMask, "*.ASM");
    EXPECT_FALSE(d.shown("Error"));
}

// Retrieval has to decode the whole file before it touches anything. In the cases cut in the
// stream the fixed block is still intact, so taking over its settings early would show up here.
TEST(DesktopWiring, DamagedOrMissingFilesLeaveTheDesktopAsItWas) {
    DeskDir dir;
    dir.write("a.asm", lines(5));
    dir.write("b.asm", lines(5));
    Bytes good;
    {
        Desk d;
        d.app->openEditWindow(dir.file("b.asm"));
        d.post(143);
        d.run();
        good = dir.read("ZARN.DSK");
    }
    // The cases below slice good at fixed places, which needs at least this many bytes.
    ASSERT_GT(good.size(), kDesktopFixedBlockSize);
    struct Case {
        const char* what;
        std::function<Bytes()> file;  // empty: no file at all
        bool message;
    };
    const std::vector<Case> cases = {
        {"missing", nullptr, false},
        {"only the fixed block", [&] { return Bytes(good.begin(), good.begin() + kDesktopFixedBlockSize); }, true},
        {"cut in the stream", [&] { return Bytes(good.begin(), good.end() - 3); }, true},
        {"cut in the fixed block", [&] { return Bytes(good.begin(), good.begin() + 100); }, true},
        {"bad name length", [&] { Bytes b = good; b[4] = 200; return b; }, true},
    };
    for (const Case& c : cases) {
        // Removing a file that isn't there is no error, so the first round and the "missing" case
        // need no check.
        fs::remove(dir.file("ZARN.DSK"));
        if (c.file) dir.write("ZARN.DSK", c.file());
        Desk d;
        d.app->openEditWindow(dir.file("a.asm"))->editor()->setCursorPos(editor::Column{2}, editor::LineIndex{4});
        d.records.settings.bookmarks.marks[0][1] = 4;
        d.records.settings.preferences.openMask = "*.INC";
        const std::vector<Seen> before = frontToBack(*d.app);
        // Copied after the bookmark and mask were changed, so it differs from both the defaults
        // and the file.
        const IdeSettings settings = d.records.settings;
        d.post(144);
        d.run();
        EXPECT_EQ(frontToBack(*d.app), before) << c.what;
        EXPECT_TRUE(d.records.settings == settings) << c.what;
        EXPECT_EQ(d.records.fileWindows.count(), 1) << c.what;
        // Checks both ways: damage must bring up the message, and an absent file must stay silent.
        EXPECT_EQ(d.shown("Error reading desktop file"), c.message) << c.what;
    }
}

// Retrieving first closes the open windows, and the user may cancel that; then nothing of the file
// may be applied.
TEST(DesktopWiring, AWindowThatRefusesToCloseStopsTheRetrieval) {
    DeskDir dir;
    dir.write("a.asm", lines(5));
    dir.write("b.asm", lines(5));
    {
        Desk d;
        d.app->openEditWindow(dir.file("b.asm"));
        d.post(143);
        d.run();
    }
    Desk d;
    auto* a = d.app->openEditWindow(dir.file("a.asm"));
    a->editor()->setModified(true);
    // Answers each editor dialog with Cancel, so the question about the modified text keeps the
    // window open.
    d.records.editorContext.dialog = [](editor::DialogCode, const editor::DialogArgument&) { return tv::cmCancel; };
    // A mark the saved file doesn't have, so that taking over its tables would change the
    // settings.
    d.records.settings.bookmarks.marks[0][0] = 2;
    const IdeSettings settings = d.records.settings;
    d.post(144);
    d.run();
    // An ASSERT, because the next line indexes the first window.
    ASSERT_EQ(d.app->fileWindows().size(), 1u);
    EXPECT_EQ(d.app->fileWindows()[0]->fileName(), dir.file("a.asm"));
    EXPECT_TRUE(d.records.settings == settings) << "the file's tables are not taken over";
    EXPECT_EQ(d.records.fileWindows.name(1), dir.file("a.asm"));
}

TEST(DesktopWiring, SavingKeepsTheClipboardAndLeavesOutWindowsOfOtherKinds) {
    DeskDir dir;
    Desk d;
    // Saved with no file open, so the only record can be the clipboard's.
    d.post(143);
    d.run();
    const DesktopDecodeResult r = decodeDesktop(dir.read("ZARN.DSK"));
    ASSERT_EQ(r.error, DesktopError::None);
    ASSERT_EQ(r.image.windows.size(), 1u) << "the hidden clipboard is an edit window too";
    EXPECT_EQ(r.image.windows[0].type, StoredType::SourceWindow);
    EXPECT_EQ(r.image.windows[0].state & tv::sfVisible, 0);

    // A window of a kind the stream has no record for (as the Errors/Warnings
    // window) is left out; the edit windows are still kept.
    dir.write("a.asm", lines(3));
    d.app->openEditWindow(dir.file("a.asm"));
    d.app->insertWindow(std::make_unique<tv::Window>(tv::Rect(0, 0, 30, 10), "Other", tv::wnNoNumber));
    d.post(143);
    d.run();
    EXPECT_FALSE(d.shown("Could not"));
    const DesktopDecodeResult kept = decodeDesktop(dir.read("ZARN.DSK"));
    ASSERT_EQ(kept.error, DesktopError::None);
    // The clipboard and a.asm; the plain window is dropped without making the save fail.
    ASSERT_EQ(kept.image.windows.size(), 2u);
    EXPECT_EQ(kept.image.windows[0].editor.fileName, dir.file("a.asm"));
}

// A save that fails never deletes the desktop file that was there.
TEST(DesktopWiring, AFailedSaveKeepsTheLastGoodFile) {
    DeskDir dir;
    dir.write("a.asm", lines(3));
    Desk d;
    d.app->openEditWindow(dir.file("a.asm"));
    d.post(143);
    d.run();
    const Bytes good = dir.read("ZARN.DSK");
    ASSERT_GT(good.size(), kDesktopFixedBlockSize);
    // A full disk, as far as this process is concerned: writes past 1000
    // bytes fail (as root too).
    d.app->fileWindows().front()->close();
    // Only queued here; the save happens in run(), under the limit set below. The window was
    // closed first so that a successful save would write other bytes than good.
    d.post(143);
    // Going over the file size limit raises SIGXFSZ, which by default ends the process. Ignored,
    // it lets the write fail with an error the program can handle. It must be ignored before the
    // limit drops and restored after the limit is back.
    struct sigaction ignore {}, before {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &before);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Lowers only the soft limit, because an unprivileged process can't raise the hard one again.
    // Even the fixed block of 1565 bytes doesn't fit in 1000.
    small.rlim_cur = 1000;
    ::setrlimit(RLIMIT_FSIZE, &small);
    d.run();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::sigaction(SIGXFSZ, &before, nullptr);
    EXPECT_TRUE(d.shown("Could not create ZARN.DSK."));
    // The old file must be unchanged byte for byte, not merely present.
    EXPECT_EQ(dir.read("ZARN.DSK"), good);
    for (const auto& e : fs::directory_iterator(dir.path))
        EXPECT_EQ(e.path().filename().string().find(".$$$"), std::string::npos) << "no temporary file stays";
}

TEST(DesktopWiring, AnUncreatableFileIsReported) {
    DeskDir dir;
    fs::create_directory(dir.file("ZARN.DSK"));  // a directory of that name cannot be written
    Desk d;
    d.post(143);
    d.run();
    // Not the message of a write that fails midway, which says the file could not be created.
    EXPECT_TRUE(d.shown("Could not save desktop (ZARN.DSK) !"));
    EXPECT_TRUE(fs::is_directory(dir.file("ZARN.DSK")));
}
