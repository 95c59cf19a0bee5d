// The file dialog and the change-directory dialog on a temporary directory.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "tv/chdir_dialog.h"
#include "tv/file_dialog.h"
#include "tv/history.h"
#include "tv/input_line.h"
#include "tv/list_box.h"
#include "tv_test_support.h"

namespace {

using namespace tv;
using namespace term;
namespace fs = std::filesystem;

TEST(FileDialogWildcard, MatchesCaseInsensitively) {
    struct Case {
        const char* mask;
        const char* name;
        bool match;
    };
    // A mask must cover the whole name, so "*.ASM" rejects "hello.asm.bak". "*" may stand for
    // nothing, as in ".c", while "?" needs exactly one character, so "hllo.c" fails. "*.*" also
    // takes a name without a dot, and ";" separates alternatives.
    const Case cases[] = {
        {"*.ASM", "hello.asm", true},   {"*.asm", "HELLO.ASM", true}, {"*.ASM", "hello.asm.bak", false},
        {"*.*", "Makefile", true},      {"*", "x", true},             {"h?llo.*", "hallo.c", true},
        {"h?llo.*", "hllo.c", false},   {"*.ASM;*.INC", "a.inc", true}, {"*.ASM; *.INC", "a.c", false},
        {"a*b*c", "aXbYc", true},       {"a*b*c", "aXbY", false},     {"*.c", ".c", true},
    };
    for (const Case& c : cases) EXPECT_EQ(matchWildcard(c.mask, c.name), c.match) << c.mask << " " << c.name;
}

TEST(FileDialogWildcard, MasksTakeWholeCharacters) {
    // The "ä" is two bytes, C3 A4, and one "?" must take both. The match also needs the blank
    // after ";" to be dropped from the second mask.
    EXPECT_TRUE(matchWildcard("*.ASM; h?llo.*", "h\xC3\xA4llo.c"));
    EXPECT_TRUE(matchWildcard("?.c", "\xC3\xA4.c"));
    EXPECT_FALSE(matchWildcard("\xC3\x84.c", "\xC3\xA4.c"));  // no case beyond ASCII
    // A list of blank masks matches nothing, instead of matching everything.
    EXPECT_FALSE(matchWildcard(" ; ", "a"));
}

// Did a screen seen at an idle pass (while a box was up) show `text`?
bool seen(const tvtest::Harness<>& h, const std::string& text) {
    // The snapshots are searched and not the present screen, because a message box is already
    // closed by the time exec() returns.
    for (const auto& screen : h.snapshots)
        for (const auto& line : screen)
            if (line.find(text) != std::string::npos) return true;
    return false;
}

class TempDir : public ::testing::Test {
protected:
    void SetUp() override {
        static int serial = 0;
        // The process id keeps parallel test runs apart, the serial number keeps the tests within
        // one process apart.
        root = fs::temp_directory_path() / ("zarn_fd_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
        // Process ids get reused, so a directory left by an earlier run may be in the way.
        fs::remove_all(root);
        fs::create_directories(root / "sub" / "deep");
        fs::create_directories(root / "Beta");
        // Eleven bytes with the newline; the size is checked in the directory listing and in the
        // info pane.
        write(root / "hello.asm", "mov ax, bx\n");
        write(root / "MAIN.ASM", "x");
        write(root / "notes.txt", "text");
        // Fits "*.asm", yet the expected lists do not contain it: dot files are left out.
        write(root / ".hidden.asm", "");
        write(root / "sub" / "inner.asm", "");
        // The working directory belongs to the whole process, and the change-directory tests alter
        // it.
        saved = fs::current_path();
    }
    void TearDown() override {
        // The error_code overloads keep a failed clean-up from throwing. The working directory is
        // restored first, so that the process is not standing in the tree being deleted.
        std::error_code ec;
        fs::current_path(saved, ec);
        fs::remove_all(root, ec);
    }
    // The temporary stream is closed at the end of the statement, so the contents are written out
    // before a test reads the directory.
    static void write(const fs::path& p, const std::string& s) { std::ofstream(p) << s; }
    static std::vector<std::string> labels(const FileDialog& d) {
        std::vector<std::string> out;
        for (const FileEntry& e : d.fileList()->entries()) out.push_back(e.label());
        return out;
    }
    fs::path root;
    fs::path saved;
};

TEST_F(TempDir, ReadDirectoryListsUpDirectoriesThenMatchingFiles) {
    std::error_code ec;
    const auto entries = readDirectory(root, "*.ASM", ec);
    EXPECT_FALSE(ec);
    std::vector<std::string> got;
    for (const FileEntry& e : entries) got.push_back(e.label());
    // The parent comes first, then directories, which ignore the mask, then matching files.
    // Capitals sort before small letters, so "MAIN.ASM" precedes "hello.asm".
    EXPECT_EQ(got, (std::vector<std::string>{"../", "Beta/", "sub/", "MAIN.ASM", "hello.asm"}));
    EXPECT_EQ(entries[4].size, 11u);
    readDirectory(root / "missing", "*.*", ec);
    EXPECT_TRUE(ec) << "a missing directory is an error value, not an exception";
    const auto top = readDirectory("/", "*.*", ec);
    // An assertion, since front() on an empty list is undefined.
    ASSERT_FALSE(top.empty());
    EXPECT_NE(top.front().name, "..") << "the root has no parent entry";
}

TEST_F(TempDir, StartsInTheWildcardsDirectoryAndReturnsATypedFile) {
    tvtest::Harness<> h(70, 24);
    // The path is split at its last component: the directory to list and the mask shown in the
    // name line.
    FileDialog d((root / "*.asm").string(), "Open file", "~N~ame", fdOpenButton | fdReplaceButton, 100, nullptr);
    EXPECT_EQ(d.directory(), root);
    EXPECT_EQ(d.nameLine()->data(), "*.asm");
    // The typed name replaces the "*.asm" in the line; appending to it would give a different file
    // name below.
    h.text("new.asm").key(kbEnter);
    EXPECT_EQ(h.exec(d), cmFileOpen);
    EXPECT_EQ(d.fileName(), (root / "new.asm").string()) << "a file that does not exist yet is a valid choice";
}

TEST_F(TempDir, ReplaceButtonEndsWithItsCommand) {
    tvtest::Harness<> h(70, 24);
    FileDialog d((root / "*.asm").string(), "Open file", "~N~ame", fdOpenButton | fdReplaceButton, 100, nullptr);
    h.text("hello.asm").key(kbAltR);
    EXPECT_EQ(h.exec(d), cmFileReplace);
    EXPECT_EQ(d.fileName(), (root / "hello.asm").string());
}

TEST_F(TempDir, TypedDirectoryAndMaskChangeTheList) {
    tvtest::Harness<> h(70, 24);
    FileDialog d((root / "*.asm").string(), "Open file", "~N~ame", fdOpenButton, 100, nullptr);
    // A typed directory is entered and does not end the dialog; exec() returns here because the
    // input is used up.
    h.text("sub").key(kbEnter);
    h.exec(d);
    EXPECT_EQ(d.directory(), root / "sub");
    EXPECT_EQ(labels(d), (std::vector<std::string>{"../", "deep/", "inner.asm"}));
    EXPECT_EQ(d.nameLine()->data(), "*.asm") << "the mask comes back after changing directory";

    // One entry can change both parts: ".." leads from sub back to the root, and the last
    // component becomes the new mask. The directory is compared in its resolved form, without
    // "..".
    h.text("../*.TXT").key(kbEnter);
    h.exec(d);
    EXPECT_EQ(d.directory(), root);
    EXPECT_EQ(d.wildcard(), "*.TXT");
    EXPECT_EQ(labels(d), (std::vector<std::string>{"../", "Beta/", "sub/", "notes.txt"}));
}

TEST_F(TempDir, EnterOnListedDirectoryEntersItAndOnFileChoosesIt) {
    tvtest::Harness<> h(70, 24);
    FileDialog d((root / "*.asm").string(), "Open file", "~N~ame", fdOKButton, 100, nullptr);
    // Focus the list (Alt+F via its label), go to "sub/" and press Enter.
    h.key(kbAltF).key(kbDown).key(kbDown).key(kbEnter);
    h.exec(d);
    EXPECT_EQ(d.directory(), root / "sub");
    // Now on "../" with "deep/" and "inner.asm" after it.
    h.key(kbDown).key(kbDown);
    h.exec(d);
    EXPECT_EQ(d.nameLine()->data(), "inner.asm") << "the input line follows the list";
    h.key(kbEnter);
    EXPECT_EQ(h.exec(d), cmOK);
    EXPECT_EQ(d.fileName(), (root / "sub" / "inner.asm").string());
}

TEST_F(TempDir, DoubleClickOnParentGoesUp) {
    tvtest::Harness<> h(70, 24);
    FileDialog d((root / "sub" / "*.*").string(), "Open file", "~N~ame", fdOKButton, 100, nullptr);
    h.program.desktop()->insert(std::unique_ptr<View>(&d));  // place it to find the list on screen
    h.render();
    const int row = h.rowOf(" ../");
    ASSERT_GE(row, 0) << h.screen();
    const int col = static_cast<int>(h.line(row).find("../"));
    // release() gives up the ownership without deleting. `d` is a local variable, so the desktop
    // must not destroy it, and exec() below runs it again.
    h.program.desktop()->remove(&d).release();
    // The last argument makes it a double click.
    h.click(col, row, true);
    h.exec(d);
    EXPECT_EQ(d.directory(), root);
}

TEST_F(TempDir, InfoPaneShowsDirectorySizeAndDate) {
    tvtest::Harness<> h(70, 24);
    FileDialog d((root / "*.asm").string(), "Open file", "~N~ame", fdOKButton, 100, nullptr);
    // End goes to the last entry, which is "hello.asm" in the order of the list.
    h.key(kbAltF).key(kbEnd);
    h.exec(d);
    // exec() has handled the keys and taken the dialog off the screen, so it is put on the desktop
    // once more to be drawn and read.
    h.program.desktop()->insert(std::unique_ptr<View>(&d));
    h.render();
    EXPECT_TRUE(h.shows((root / "*.asm").string())) << h.screen();
    const int row = h.rowOf("11  " + formatFileTime(fs::last_write_time(root / "hello.asm")));
    ASSERT_GE(row, 0) << h.screen();
    EXPECT_NE(h.line(row).find(" hello.asm "), std::string::npos) << h.line(row);
    h.program.desktop()->remove(&d).release();
}

TEST_F(TempDir, BadPathShowsAnErrorAndKeepsTheDialog) {
    tvtest::Harness<> h(70, 24);
    FileDialog d((root / "*.asm").string(), "Open file", "~N~ame", fdOKButton, 100, nullptr);
    // The parent "nodir" is missing, unlike the case of a missing file in an existing directory,
    // which is accepted.
    h.text("nodir/x.asm").key(kbEnter);
    EXPECT_EQ(h.exec(d), cmCancel) << "the error box ran out of input, then the dialog did";
    EXPECT_TRUE(seen(h, "Invalid drive or directory"));
    EXPECT_TRUE(d.fileName().empty());
    EXPECT_EQ(d.directory(), root);
}

TEST_F(TempDir, HistoryRecordsTheChosenName) {
    tvtest::Harness<> h(70, 24);
    HistoryStore store;
    // The 2 is the number of the history list that is read back below.
    FileDialog d((root / "*.asm").string(), "Save file as", "~N~ame:", fdOKButton | fdHelpButton, 2, &store);
    h.text("out.asm").key(kbEnter);
    EXPECT_EQ(h.exec(d), cmOK);
    // The name is stored as it was typed, not as the full path that fileName() gives.
    EXPECT_EQ(store.entries(2).front(), "out.asm");
}

TEST_F(TempDir, ChangeDirTreeChdirRevertAndOk) {
    tvtest::Harness<> h(70, 24);
    // The dialog starts from the working directory, so this has to come before it is built.
    fs::current_path(root);
    ChangeDirDialog d(0, nullptr);
    // The temporary directory may be reached through symbolic links, so paths are compared in
    // resolved form here and below.
    EXPECT_EQ(d.shown(), fs::weakly_canonical(root));
    const auto& tree = d.tree()->list();
    ASSERT_GE(tree.size(), 3u);
    EXPECT_EQ(tree.front(), "/");
    // Tree lines are indented by depth, hence the leading blanks are cut off. The subdirectories
    // of the shown directory close the list: "Beta", then "sub".
    EXPECT_EQ(tree[tree.size() - 2].substr(tree[tree.size() - 2].find_first_not_of(' ')), "Beta");
    EXPECT_EQ(tree.back().substr(tree.back().find_first_not_of(' ')), "sub");

    // Alt+C enters the typed directory while the dialog stays up; the Alt+R that follows returns
    // to the directory it was opened with.
    h.text("sub").key(kbAltC);
    h.exec(d);
    EXPECT_EQ(d.shown(), fs::weakly_canonical(root / "sub"));
    h.key(kbAltR);
    h.exec(d);
    EXPECT_EQ(d.shown(), fs::weakly_canonical(root));

    // Moving in the tree proposes its directory; Enter on a line enters it.
    h.key(kbAltT).key(kbEnd);
    h.exec(d);
    EXPECT_EQ(d.nameLine()->data(), fs::weakly_canonical(root / "sub").string());
    h.key(kbEnter);
    h.exec(d);
    EXPECT_EQ(d.shown(), fs::weakly_canonical(root / "sub"));
    EXPECT_EQ(d.tree()->list().back().substr(d.tree()->list().back().find_first_not_of(' ')), "deep");

    // "deep" replaces the proposed path and is taken relative to the directory shown, sub. Enter
    // in the name line accepts, whereas Enter in the tree just moves there.
    h.key(kbAltN).text("deep").key(kbEnter);
    EXPECT_EQ(h.exec(d), cmOK);
    EXPECT_EQ(fs::current_path(), fs::weakly_canonical(root / "sub" / "deep"));
}

TEST_F(TempDir, ChangeDirRejectsAMissingDirectory) {
    tvtest::Harness<> h(70, 24);
    fs::current_path(root);
    ChangeDirDialog d(0, nullptr);
    h.text("nowhere").key(kbEnter);
    EXPECT_EQ(h.exec(d), cmCancel);
    EXPECT_TRUE(seen(h, "Invalid directory"));
    // The refused name must leave the working directory of the process alone.
    EXPECT_EQ(fs::current_path(), fs::weakly_canonical(root));
}

}  // namespace
