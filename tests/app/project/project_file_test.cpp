// The project file: the bytes of a new and of a saved project, the round
// trip of items, options, windows and bookmarks, and the damage the reader
// refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "app/project/project_file.h"

using namespace app;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Words are stored low byte first, so the bytes 02 10 read as 0x1002. Nothing is checked against
// the size of b: the caller must know that at + 1 still lies inside it.
std::uint16_t u16At(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// A text field is one length byte followed by room for the longest text, so it takes one byte more
// than its limit: 12 for an 11-byte project name, 81 for an 80-byte file name. Just the counted
// bytes come back; what fills the rest of the field is not compared.
std::string fieldAt(const Bytes& b, std::size_t at) {
    return std::string(reinterpret_cast<const char*>(b.data() + at + 1), b[at]);
}

// The 32 bytes in front of the block are the header: 22 of text, 9 spaces and the closing 0x1A.
// Offsets written as kBlock + n count from the block, bare ones such as 5592 from the start of the
// file.
constexpr std::size_t kBlock = 32;
// The slots follow the 12-byte project name. Within a slot the switches start at 0, the object
// directory at 54, the file name at 135, the description at 216, the type at 257 and the
// needs-assembling flag at 258. Twenty slots end at 12 + 20 * 259 = 5192, where the build options
// begin, so i must stay below 20.
std::size_t itemAt(std::size_t i) { return kBlock + 12 + 259 * i; }

StoredWindow editWindow(int number, std::string name, StoredPos cursor) {
    StoredWindow w;
    w.type = StoredType::FileWindow;
    w.bounds = {number, number, 70, 20};
    w.state = 0x0001;
    // Counted from 0, the editor is entry 1, the number in currentSubview, and the scroll bars and
    // the indicator are entries 2, 3 and 4, the numbers that open the editor record below. A
    // change of order here has to be carried over to them.
    w.subviews = {StoredType::Frame, StoredType::SourceEditor, StoredType::ScrollBar, StoredType::ScrollBar,
                  StoredType::Indicator};
    w.currentSubview = 1;
    w.zoomRect = {0, 0, 80, 23};
    w.number = static_cast<std::int16_t>(number);
    // The title must take its copy before the next statement moves name away.
    w.title = name;
    w.editor = {2, 3, 4, std::move(name), {}, {}, cursor};
    return w;
}

// The offset, round trip and damage tests share this image, so a value changed here changes the
// bytes they expect. The items cover three types and both states of the needs-assembling flag;
// print.asm leaves the flag at its default, which is true.
ProjectImage savedImage() {
    ProjectImage img;
    img.name = "DEMO";
    ProjectItem main;
    main.fileName = "main.asm";
    main.description = "the main file";
    main.needsAssembling = false;
    ProjectItem print;
    print.fileName = "src/print.asm";
    print.objectDir = "obj";
    print.localOptions = "-w+all";
    ProjectItem lib;
    lib.fileName = "/usr/lib/libx.a";
    lib.type = ProjectItemType::Library;
    lib.needsAssembling = false;
    ProjectItem obj;
    obj.fileName = "extra.o";
    obj.type = ProjectItemType::Object;
    obj.needsAssembling = false;
    img.items = {main, print, lib, obj};
    img.options.flags = kProjectComTarget | 2;
    // A value other than zero shows that the reserved bytes pass through both encoder and decoder.
    img.reserved[3] = 7;
    img.windows.windowCount = 2;
    // Bit n stands for window number n, so windows 1 and 2 give 0x0006. The fileNames array starts
    // at 0 instead: window 2 has entry 1.
    img.windows.numberSet = (1 << 1) | (1 << 2);
    img.windows.fileNames[0] = "/p/main.asm";
    img.windows.fileNames[1] = "/p/src/print.asm";
    img.windows.currentWindow = 2;
    img.windows.bookmarks.marks[1][3] = 44;
    img.windows.bookmarks.extra[0] = 5;
    img.hasDesktop = true;
    img.desktop = {editWindow(2, "/p/src/print.asm", {3, 12}), editWindow(1, "/p/main.asm", {0, 40})};
    return img;
}

}  // namespace

TEST(ProjectFile, ANewProjectIs6811BytesAsLaidOut) {
    const Bytes b = encodeNewProject("/home/u/MYPROG.APF");
    ASSERT_EQ(b.size(), kNewProjectFileSize);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 22), "Zarn Project File v1.1");
    EXPECT_EQ(std::string(b.begin() + 22, b.begin() + 31), std::string(9, ' '));
    EXPECT_EQ(b[31], 0x1A);
    EXPECT_EQ(fieldAt(b, kBlock), "MYPROG");
    // Item 1 cleared with its flag set; the others zero.
    EXPECT_EQ(b[itemAt(0) + 257], 0);
    EXPECT_EQ(b[itemAt(0) + 258], 1);
    EXPECT_EQ(b[itemAt(1) + 258], 0);
    // Build options: both lists and the string a single space, flags 2.
    const std::size_t opt = kBlock + 5192;
    EXPECT_EQ(fieldAt(b, opt), " ");
    EXPECT_EQ(fieldAt(b, opt + 81), "");
    EXPECT_EQ(fieldAt(b, opt + 162), " ");
    EXPECT_EQ(fieldAt(b, opt + 243), " ");
    EXPECT_EQ(u16At(b, opt + 284), 2);
    // The item count is the last byte of the block, which is 5560 bytes long; 32 + 5560 = 5592 is
    // where the window count follows.
    EXPECT_EQ(b[kBlock + 5559], 0) << "item count";
    EXPECT_EQ(u16At(b, 5592), 0);
    EXPECT_EQ(u16At(b, 5594), 0);

    // The flag set in the first slot must not make it an item: the count of 0 decides.
    const ProjectDecodeResult r = decodeProject(b);
    ASSERT_EQ(r.error, ProjectError::None);
    EXPECT_TRUE(r.image.items.empty());
    EXPECT_FALSE(r.image.hasDesktop);
    EXPECT_EQ(r.image.name, "MYPROG");
}

TEST(ProjectFile, ASavedProjectHoldsItemsWindowsAndDesktopAtTheirOffsets) {
    Bytes b;
    ASSERT_TRUE(encodeProject(savedImage(), b));
    ASSERT_GT(b.size(), kProjectDesktopAt);
    EXPECT_EQ(b[kBlock + 5559], 4);
    EXPECT_EQ(fieldAt(b, itemAt(0) + 135), "main.asm");
    EXPECT_EQ(fieldAt(b, itemAt(0) + 216), "the main file");
    EXPECT_EQ(b[itemAt(0) + 258], 0);
    EXPECT_EQ(fieldAt(b, itemAt(1) + 0), "-w+all");
    EXPECT_EQ(fieldAt(b, itemAt(1) + 54), "obj");
    EXPECT_EQ(b[itemAt(1) + 258], 1);
    // Type 2 is the library and type 1 the object.
    EXPECT_EQ(b[itemAt(2) + 257], 2);
    EXPECT_EQ(b[itemAt(3) + 257], 1);
    EXPECT_EQ(u16At(b, kBlock + 5192 + 284), 0x1002);
    EXPECT_EQ(b[kBlock + 5478 + 3], 7) << "reserved bytes are kept";
    EXPECT_EQ(u16At(b, 5592), 2);
    EXPECT_EQ(u16At(b, 5594), 0x0006);
    // Names are 81 bytes apart from 5596 on. Fifteen of them end at 5596 + 15 * 81 = 6811, exactly
    // where a new project file stops and a saved one goes on with the current window.
    EXPECT_EQ(fieldAt(b, 5596 + 81), "/p/src/print.asm");
    EXPECT_EQ(b[6811], 2) << "current window";
    // Marks are words, nine to a window, so marks[1][3] is word 9 + 3 = 12, at 6812 + 24 = 6836.
    // Fifteen windows take 270 bytes, which puts the extra marks at 7082.
    EXPECT_EQ(u16At(b, 6812 + 2 * (9 + 3)), 44) << "bookmark 3 of window 2";
    EXPECT_EQ(u16At(b, 7082), 5);
}

TEST(ProjectFile, RoundTripRestoresEverything) {
    const ProjectImage img = savedImage();
    Bytes b;
    ASSERT_TRUE(encodeProject(img, b));
    const ProjectDecodeResult r = decodeProject(b);
    ASSERT_EQ(r.error, ProjectError::None);
    EXPECT_EQ(r.image, img);
    // Encoding the decoded image once more also compares bytes that are no part of the image, such
    // as the unused rest of a field.
    Bytes again;
    ASSERT_TRUE(encodeProject(r.image, again));
    EXPECT_EQ(again, b);
}

TEST(ProjectFile, NothingTooLongIsWrittenCut) {
    struct Case {
        const char* what;
        void (*change)(ProjectImage&);
    };
    // Each case goes just one past its limit, starting from an image that encodes without error,
    // so the refusal can be laid to that change.
    const Case cases[] = {
        {"file name over 80", [](ProjectImage& i) { i.items[0].fileName = std::string(81, 'f'); }},
        {"object dir over 80", [](ProjectImage& i) { i.items[0].objectDir = std::string(81, 'o'); }},
        {"description over 40", [](ProjectImage& i) { i.items[0].description = std::string(41, 'd'); }},
        {"switches over 53", [](ProjectImage& i) { i.items[0].localOptions = std::string(54, 's'); }},
        {"project name over 11", [](ProjectImage& i) { i.name = "TWELVE_CHARS"; }},
        {"4001 items", [](ProjectImage& i) { i.items.resize(kProjectItemLimit + 1); }},
        {"a 25th item's name over 80", [](ProjectImage& i) {
             // Index 24 lies behind the twenty slots, so the length rules are tested for an item
             // of the extension as well.
             i.items.resize(25);
             i.items[24].fileName = std::string(81, 'f');
         }},
        {"16 windows", [](ProjectImage& i) { i.windows.windowCount = 16; }},
    };
    for (const Case& c : cases) {
        ProjectImage img = savedImage();
        c.change(img);
        // The buffer starts with known bytes because a refused encode must leave it untouched, not
        // emptied or half filled.
        Bytes out{1, 2, 3};
        EXPECT_FALSE(encodeProject(img, out)) << c.what;
        EXPECT_EQ(out, (Bytes{1, 2, 3})) << c.what;
    }
    // A name derived from a path is cut to 11 bytes, while a longer name already in the image is
    // refused, as the case above shows.
    EXPECT_EQ(decodeProject(encodeNewProject("/p/a_long_project_name.apf")).image.name, "a_long_proj")
        << "a file name longer than the name field is cut to it";
    EXPECT_EQ(projectNameField("/p/exactly_11c.apf"), "exactly_11c");
    // Six characters of two bytes make 12. A cut at 11 would split the sixth, so five characters,
    // 10 bytes, remain.
    EXPECT_EQ(projectNameField("/p/\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9.apf"),
              "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9")
        << "never inside a character";
}

TEST(ProjectFile, DamagedFilesAreRefused) {
    Bytes good;
    ASSERT_TRUE(encodeProject(savedImage(), good));
    struct Case {
        const char* what;
        Bytes bytes;
        ProjectError error;
    };
    auto with = [&](std::size_t at, std::uint8_t v) {
        Bytes b = good;
        b[at] = v;
        return b;
    };
    Bytes random(9000);
    // The pattern is the same on every run and starts with 0 where the header has 'Z'.
    for (std::size_t i = 0; i < random.size(); ++i) random[i] = static_cast<std::uint8_t>(i * 7919 % 251);
    Bytes oversized = good;
    oversized.insert(oversized.end(), 100, 0xEE);
    // The expected error names the stage that refuses the file. At 7000 bytes a file is longer
    // than a new project but ends before kProjectDesktopAt, so its length fits neither form. Slot
    // 19 is unused with four items, yet its description length of 41 is still refused.
    const Case cases[] = {
        {"empty", {}, ProjectError::Header},
        {"random bytes", random, ProjectError::Header},
        {"header changed", with(5, 'x'), ProjectError::Header},
        {"truncated in the block", Bytes(good.begin(), good.begin() + 3000), ProjectError::Size},
        {"between the two sizes", Bytes(good.begin(), good.begin() + 7000), ProjectError::Size},
        {"item count 21", with(kBlock + 5559, 21), ProjectError::Block},
        {"name length over its field", with(kBlock, 12), ProjectError::Block},
        {"file name length over its field", with(itemAt(0) + 135, 81), ProjectError::Block},
        {"unused slot damaged", with(itemAt(19) + 216, 41), ProjectError::Block},
        {"window count 16", with(5592, 16), ProjectError::Block},
        {"current window 16", with(6811, 16), ProjectError::Block},
        {"desktop cut short", Bytes(good.begin(), good.end() - 3), ProjectError::Desktop},
        {"bytes after the desktop", oversized, ProjectError::Desktop},
    };
    for (const Case& c : cases) {
        const ProjectDecodeResult r = decodeProject(c.bytes);
        EXPECT_EQ(r.error, c.error) << c.what;
        // Damage in the desktop costs just the windows' layout; with the other errors the caller
        // gets an empty image and cannot pick up half a project.
        if (c.error != ProjectError::Desktop) {
            EXPECT_EQ(r.image, ProjectImage{}) << c.what;
        } else {
            EXPECT_EQ(r.image.items.size(), 4u) << c.what << ": the project part is kept";
            EXPECT_TRUE(r.image.desktop.empty()) << c.what;
        }
    }
}

TEST(ProjectFile, TheShippedExampleReads) {
    std::ifstream in(std::string(ZARN_SOURCE_DIR) + "/examples/project/demo.apf", std::ios::binary);
    const Bytes b{std::istreambuf_iterator<char>(in), {}};
    // A missing example reads as zero bytes, which the decoder refuses as a bad header, so the
    // assertions stop the test before an item is touched.
    const ProjectDecodeResult r = decodeProject(b);
    ASSERT_EQ(r.error, ProjectError::None);
    ASSERT_EQ(r.image.items.size(), 3u);
    EXPECT_EQ(r.image.items[0].fileName, "main.asm");
    EXPECT_EQ(r.image.items[1].fileName, "print.asm");
    EXPECT_EQ(r.image.items[2].fileName, "libstr.a");
    EXPECT_EQ(r.image.items[2].type, ProjectItemType::Library);
}

namespace {

Bytes fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes{std::istreambuf_iterator<char>(in), {}};
}

ProjectImage manyItems(std::size_t n) {
    ProjectImage img = savedImage();
    img.items.clear();
    for (std::size_t i = 0; i < n; ++i) {
        ProjectItem item;
        item.fileName = "src/m" + std::to_string(i) + ".asm";
        item.needsAssembling = i % 2 == 0;
        // Item 500 lies well inside the extension, so a description is carried there too.
        item.description = i == 500 ? "halfway" : "";
        img.items.push_back(item);
    }
    return img;
}

}  // namespace

// A file written before projects grew past twenty items reads as it was
// and is written again byte for byte.
TEST(ProjectFile, ATwentyItemFileOfTheFirstLayoutStaysByteForByte) {
    const Bytes before = fileBytes(std::string(ZARN_SOURCE_DIR) + "/tests/app/project/fixtures/twenty_items.apf");
    ASSERT_GT(before.size(), kProjectDesktopAt);
    const ProjectDecodeResult r = decodeProject(before);
    ASSERT_EQ(r.error, ProjectError::None);
    // Twenty items just fill the slots: the count is still a plain number and no extension is
    // written.
    ASSERT_EQ(r.image.items.size(), 20u);
    EXPECT_EQ(r.image.name, "twenty");
    EXPECT_EQ(r.image.items[0].fileName, "src/m01.asm");
    EXPECT_EQ(r.image.items[19].fileName, "src/m20.asm");
    Bytes again;
    ASSERT_TRUE(encodeProject(r.image, again));
    EXPECT_EQ(again, before);
}

TEST(ProjectFile, AThousandItemsGoIntoTheExtensionAndComeBack) {
    const ProjectImage img = manyItems(1000);
    Bytes b;
    ASSERT_TRUE(encodeProject(img, b));
    // Past twenty items this byte holds a mark instead of the count. The total is the twenty slots
    // plus the extension's own count: 20 + 980 = 1000.
    EXPECT_EQ(b[kBlock + 5559], kProjectExtendedCount) << "a reader of twenty slots refuses it";
    EXPECT_EQ(fieldAt(b, itemAt(19) + 135), "src/m19.asm") << "the first twenty stay in their slots";
    // The extension starts where the desktop otherwise would: four bytes of magic, a word for the
    // version, a word for the count, then from + 8 the items in the same 259-byte form as the
    // slots.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data() + kProjectDesktopAt), 4), "ZPX\x1A");
    EXPECT_EQ(u16At(b, kProjectDesktopAt + 4), kProjectExtensionVersion);
    EXPECT_EQ(u16At(b, kProjectDesktopAt + 6), 980);
    const ProjectDecodeResult r = decodeProject(b);
    ASSERT_EQ(r.error, ProjectError::None);
    EXPECT_EQ(r.image, img);

    // Twenty-one items without a desktop still write the window block whole.
    ProjectImage small = manyItems(21);
    small.hasDesktop = false;
    small.desktop.clear();
    ASSERT_TRUE(encodeProject(small, b));
    EXPECT_EQ(decodeProject(b).image.items, small.items);

    Bytes good;
    ASSERT_TRUE(encodeProject(manyItems(30), good));
    auto with = [&](std::size_t at, std::uint8_t v) {
        Bytes d = good;
        d[at] = v;
        return d;
    };
    const std::size_t ext = kProjectDesktopAt;
    Bytes marked;
    ASSERT_TRUE(encodeProject(manyItems(3), marked));
    // The cut to 6811 bytes leaves no place for an extension, so the mark set next contradicts the
    // length.
    marked.resize(kNewProjectFileSize);
    marked[kBlock + 5559] = kProjectExtendedCount;
    // Thirty items put ten into the extension. A count of 11 claims one more than was written;
    // 0x10 in the high byte makes it 0x100A = 4106, over the limit of 4000. Both the name at ext +
    // 8 + 135 and the cut at ext + 100 fall into the first further item.
    const std::pair<const char*, Bytes> damaged[] = {
        {"magic changed", with(ext, 'Q')},
        {"a newer version", with(ext + 4, 2)},
        {"no further items", with(ext + 6, 0)},
        {"more items than the file holds", with(ext + 6, 11)},
        {"more items than the limit", with(ext + 7, 0x10)},
        {"an item's name over its field", with(ext + 8 + 135, 81)},
        {"cut inside the extension", Bytes(good.begin(), good.begin() + static_cast<long>(ext + 100))},
        {"the count mark without the window block", marked},
    };
    for (const auto& [what, bytes] : damaged) {
        const ProjectDecodeResult d = decodeProject(bytes);
        EXPECT_EQ(d.error, ProjectError::Block) << what;
        EXPECT_EQ(d.image, ProjectImage{}) << what;
    }
}
