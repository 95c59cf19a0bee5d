// Loading and saving files: byte-exact round trips, line ends, backups,
// links, permissions, the read-only question, failures that must leave the
// original intact, the date check, Save As and the close-time question.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/time.h>
#include <sys/wait.h>

#include <csignal>
#include <functional>

#include "editor/editor_dialog_table.h"
#include "file_test_support.h"

using namespace editor;
using namespace editor::literals;
using namespace editor::testing_support;

namespace {

// Common ground for the file tests. Text, file record, settings and recorded dialogs live in the
// fixture, so they carry over from one step of a test to the next.
class FileEditorTest : public EditorFixture {
protected:
    // Builds a new FileEditor on each call, over the same core and file record. Anything a save
    // must know from an earlier load therefore has to be kept in those two and not in the
    // FileEditor itself.
    FileEditor files() { return FileEditor(core, file, fs()); }
    // Virtual so that a derived fixture can put another file system under the same helpers.
    virtual const FileSystem& fs() { return posixFileSystem(); }
    void typeAt(Column col, LineIndex line, const std::string& s) {
        core.setCursorPos(col, line, bmNone);
        core.typeChar(s);
    }
};

TEST_F(FileEditorTest, RoundTripsGiveBackTheSameBytes) {
    // `out` differs from `in` just in the row about trailing blanks. The row with NUL bytes gives
    // its length, since a string built from a plain literal would stop at the first NUL.
    struct Case { const char* what; std::string in; std::string out; };
    const std::vector<Case> cases = {
        {"CR LF with final terminator", "mov ax, 1\r\nret\r\n", "mov ax, 1\r\nret\r\n"},
        {"LF", "a\nb\n", "a\nb\n"},
        {"no final terminator", "a\r\nb", "a\r\nb"},
        {"empty file", "", ""},
        {"UTF-8", "; \xC3\xA4\xE2\x82\xAC \xF0\x9F\x98\x80\n", "; \xC3\xA4\xE2\x82\xAC \xF0\x9F\x98\x80\n"},
        {"code page 437 box drawing", "\xC9\xCD\xBB\r\n\xBA \xBA\r\n", "\xC9\xCD\xBB\r\n\xBA \xBA\r\n"},
        {"NUL bytes", std::string("db 0\0\0x\n", 8), std::string("db 0\0\0x\n", 8)},
        {"a lone CR inside a line", "a\rb\n", "a\rb\n"},
        {"trailing blanks are dropped", "a  \nb\t\n\t \n", "a\nb\n\n"},
        {"each line keeps its terminator", "a\nb\r\nc\n", "a\nb\r\nc\n"},
    };
    for (const Case& c : cases) {
        const std::string path = dir.file("round.asm");
        writeBytes(path, c.in);
        ASSERT_TRUE(files().loadTextFile(path)) << c.what;
        // Nothing was edited, yet the save has to write: the row with trailing blanks expects
        // fewer bytes on disk afterwards.
        ASSERT_TRUE(files().saveFile()) << c.what;
        EXPECT_EQ(readBytes(path), c.out) << c.what;
    }
}

TEST_F(FileEditorTest, AnEditOnOneLineChangesOnlyThatLine) {
    // The 19 bytes are 4 for the first line, 11 for "mov al, 0" with its CR LF and 4 for the last
    // line. The length must be given because of the NUL, and it is 20 once the "h" is typed.
    const std::string before = std::string("\xC9\xCD\r\nmov al, 0\r\n\0\xFF\r\n", 19);
    const std::string path = dir.file("edit.asm");
    writeBytes(path, before);
    ASSERT_TRUE(files().loadTextFile(path));
    // "mov al, 0" is 9 characters long, so column 9 is its end. The neighbouring lines hold bytes
    // that are not valid UTF-8 and must come back unchanged.
    typeAt(9_col, 1_ln, "h");
    EXPECT_TRUE(core.modified());
    ASSERT_TRUE(files().saveFile());
    EXPECT_EQ(readBytes(path), std::string("\xC9\xCD\r\nmov al, 0h\r\n\0\xFF\r\n", 20));
    EXPECT_FALSE(core.modified());
}

// Lines the user never touched keep their terminators; new lines (Enter,
// paste) take the one most lines have; a join and its undo change nothing else.
TEST_F(FileEditorTest, MixedLineEndsStayAndNewLinesTakeTheMajority) {
    const std::string path = dir.file("mixed.asm");
    // Three lines end in CR LF and one in LF, so CR LF is the majority that new lines take.
    writeBytes(path, "a\r\nb\nc\r\nd\r\n");
    ASSERT_TRUE(files().loadTextFile(path));
    core.setCursorPos(1_col, 1_ln, bmNone);
    core.newLine();  // after "b": its LF stays, the new line takes CR LF
    core.typeChar("x");
    // The line inserted above has moved "c" from index 2 to 3. The paste splits there: "p" joins
    // "c", and "q" becomes a line of its own with CR LF.
    core.setCursorPos(1_col, 3_ln, bmNone);
    core.pasteText("p\nq");
    ASSERT_TRUE(files().saveFile());
    EXPECT_EQ(readBytes(path), "a\r\nb\nx\r\ncp\r\nq\r\nd\r\n");

    core.setCursorPos(1_col, 1_ln, bmNone);
    core.deleteRight();  // joins "b" and "x"
    // Undo runs back past the save in between, to the text as loaded. The bytes written next must
    // then equal the original file, line ends included.
    while (core.undo()) {
    }
    ASSERT_TRUE(files().saveFile());
    EXPECT_EQ(readBytes(path), "a\r\nb\nc\r\nd\r\n");
    // Redo runs through the typing, the paste and the join again. Joining drops the CR LF of "x"
    // and keeps the LF of "b", so the result is "bx\n".
    while (core.redo()) {
    }
    ASSERT_TRUE(files().saveFile());
    EXPECT_EQ(readBytes(path), "a\r\nbx\ncp\r\nq\r\nd\r\n");  // the joined line keeps its own end
}

TEST_F(FileEditorTest, ANewFileIsEmptyKeepsItsNameAndIsWrittenWithLf) {
    const std::string path = dir.file("new.asm");
    // A missing file is no load error: the load succeeds with an empty text and remembers the name
    // for the later save.
    ASSERT_TRUE(files().loadTextFile(path));
    EXPECT_EQ(file.name, path);
    EXPECT_EQ(textOf(), "");
    core.loadText("a\nb\nc");
    ASSERT_TRUE(files().saveFile());
    EXPECT_EQ(readBytes(path), "a\nb\nc");
    // The directory listing also shows that no temporary file stayed behind.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"new.asm"});
}

// Only regular files are read; the others are reported by name at once and
// never block (a FIFO without a writer would wait forever in open()).
TEST_F(FileEditorTest, FilesThatAreNotRegularAreReportedByNameWithoutBlocking) {
    const std::string fifo = dir.file("pipe.asm");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string unreadable = dir.file("secret.asm");
    writeBytes(unreadable, "x\n");
    ::chmod(unreadable.c_str(), 0);
    // A directory, a FIFO and a character device stand for the kinds that are not regular. The
    // file without read permission is added only where the permission takes effect.
    std::vector<std::string> names = {dir.path(), fifo, "/dev/null"};
    if (::access(unreadable.c_str(), R_OK) != 0) names.push_back(unreadable);  // root reads anyway
    for (const std::string& name : names) {
        dialog.asked.clear();
        dialog.texts.clear();
        // The file record is shared by all rounds, so the flag is reset to prove that this load
        // sets it.
        file.loadReported = false;
        EXPECT_FALSE(files().loadTextFile(name)) << name;
        EXPECT_EQ(dialog.asked, std::vector<DialogCode>{DialogCode::ReadError}) << name;
        EXPECT_EQ(dialog.texts, std::vector<std::string>{fullPath(name)}) << name;
        EXPECT_TRUE(file.loadReported) << name;
    }
    EXPECT_EQ(editorMessageText(DialogCode::ReadError, fifo), " Error reading file\r " + fifo + ".");
    ::chmod(unreadable.c_str(), 0600);
}

// A save never replaces a directory, device, FIFO or socket by a regular
// file, also when a link leads to one.
TEST_F(FileEditorTest, SavingOverAFileThatIsNotRegularIsRefusedByName) {
    const std::string fifo = dir.file("pipe.asm");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The link leads to a device node of the test's own (as root: the null
    // device's numbers; else a second FIFO), never to /dev/null itself: a
    // save that went wrong must not replace the system's device.
    const std::string node = dir.file("null.dev");
    // Creating a device node needs privileges. Without them a second FIFO takes its place, and the
    // check at the end depends on which of the two was made.
    const bool isDevice = ::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    if (!isDevice) {
        ASSERT_EQ(::mkfifo(node.c_str(), 0600), 0);
    }
    const std::string device = dir.file("null.asm");
    ASSERT_EQ(::symlink(node.c_str(), device.c_str()), 0);
    // This file does not exist yet. Loading it gives an empty text with a name, so that Save As
    // has something to start from.
    ASSERT_TRUE(files().loadTextFile(dir.file("text.asm")));
    core.loadText("keep me");
    for (const std::string& target : {fifo, device}) {
        dialog.asked.clear();
        dialog.texts.clear();
        dialog.nameAnswer = target;
        // The overwrite question is answered with Yes, so a refusal can come only from the kind of
        // file and not from the user's answer.
        dialog.answers[DialogCode::FileExists] = tv::cmYes;
        EXPECT_FALSE(files().saveAs()) << target;
        EXPECT_TRUE(dialog.wasAsked(DialogCode::NotRegularFile)) << target;
        // The message names the path that was entered, also when that is a link and the node
        // behind it is the reason.
        EXPECT_EQ(dialog.texts.back(), target);
        EXPECT_FALSE(dialog.wasAsked(DialogCode::WriteError)) << target;
    }
    struct stat st {};
    // lstat looks at the name itself, without following a link: a regular file put there by
    // mistake would show up.
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    ASSERT_EQ(::stat(node.c_str(), &st), 0);
    EXPECT_TRUE(isDevice ? S_ISCHR(st.st_mode) : S_ISFIFO(st.st_mode));
    EXPECT_EQ(textOf(), "keep me");

    // Writing the block there is refused alike.
    core.setBlock(0_col, 0_ln, 4_col, 0_ln, false, true);
    dialog.asked.clear();
    dialog.nameAnswer = fifo;
    files().writeBlock();
    EXPECT_TRUE(dialog.wasAsked(DialogCode::NotRegularFile));
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_NE(editorMessageText(DialogCode::NotRegularFile, fifo).find(fifo), std::string::npos);
}

TEST_F(FileEditorTest, LongLinesAreSplitAndTheUserIsToldOnce) {
    const std::string path = dir.file("long.asm");
    writeBytes(path, std::string(1500, 'x') + "\nshort\n");
    ASSERT_TRUE(files().loadTextFile(path));
    EXPECT_EQ(std::count(dialog.asked.begin(), dialog.asked.end(), DialogCode::LongLinesSplit), 1);
    // The 1500 characters become lines of 1000 and 500. With "short" and the empty line after the
    // last line end that makes 4.
    EXPECT_EQ(core.lineCount(), 4_ln);
    ASSERT_TRUE(files().saveFile());
    EXPECT_EQ(readBytes(path), std::string(1000, 'x') + "\n" + std::string(500, 'x') + "\nshort\n");

    dialog.asked.clear();
    // The save wrote the split lines, so the file now has a line of exactly 1000 characters and
    // none above it.
    ASSERT_TRUE(files().loadTextFile(path));  // exactly at the limit: nothing to tell
    EXPECT_FALSE(dialog.wasAsked(DialogCode::LongLinesSplit));
}

// A file past the line limit says so once on loading; the lines past it
// are saved as they were read, also after an edit above them.
TEST_F(FileEditorTest, LinesPastTheLimitAreToldAndKeptOnSave) {
    const std::string path = dir.file("many.asm");
    std::string bytes;
    // The file runs 10 lines past the limit and its line ends alternate between LF and CR LF, so a
    // tail rewritten with one kind of line end would differ from the input.
    for (int i = 0; i < 65010; ++i) bytes += "l" + std::to_string(i) + (i % 2 ? "\r\n" : "\n");
    writeBytes(path, bytes);
    ASSERT_TRUE(files().loadTextFile(path));
    EXPECT_EQ(std::count(dialog.asked.begin(), dialog.asked.end(), DialogCode::LinesPastLimit), 1);
    EXPECT_NE(editorMessageText(DialogCode::LinesPastLimit, std::string("many.asm")).find("65000"), std::string::npos);
    typeAt(0_col, 0_ln, "x");
    ASSERT_TRUE(files().saveFile());
    EXPECT_EQ(readBytes(path), "x" + bytes);

    dialog.asked.clear();
    writeBytes(path, "a\nb\n");
    ASSERT_TRUE(files().loadTextFile(path));
    EXPECT_FALSE(dialog.wasAsked(DialogCode::LinesPastLimit));

    // Exactly 65,000 lines, the last with its line end: nothing is past the limit.
    std::string exact;
    // The empty line after the final line end does not count towards the limit, though the editor
    // shows one in a text that ends this way.
    for (int i = 0; i < 65000; ++i) exact += "l\n";
    writeBytes(path, exact);
    dialog.asked.clear();
    ASSERT_TRUE(files().loadTextFile(path));
    EXPECT_FALSE(dialog.wasAsked(DialogCode::LinesPastLimit));
    // One line more, even without a line end, is.
    writeBytes(path, exact + "x");
    dialog.asked.clear();
    ASSERT_TRUE(files().loadTextFile(path));
    EXPECT_TRUE(dialog.wasAsked(DialogCode::LinesPastLimit));
}

TEST_F(FileEditorTest, BackupsKeepThePreviousContentsOnlyWhenOn) {
    const std::string path = dir.file("FOO.ASM");
    // Both settings run in one test on the same name, so the backup of an earlier round is removed
    // first and each listing shows just what this save left.
    for (bool backups : {false, true}) {
        ctx.settings.flags = backups ? ctx.settings.flags | efBackupFiles : ctx.settings.flags & ~efBackupFiles;
        ::unlink(dir.file("FOO.BAK").c_str());
        writeBytes(path, "old\n");
        ASSERT_TRUE(files().loadTextFile(path));
        typeAt(0_col, 1_ln, "new");
        ASSERT_TRUE(files().saveFile());
        EXPECT_EQ(readBytes(path), "old\nnew");
        if (backups) {
            EXPECT_EQ(dir.entries(), (std::vector<std::string>{"FOO.ASM", "FOO.BAK"}));
            // The backup takes the file's base name with .BAK and holds the text from before this
            // save, not the new one.
            EXPECT_EQ(readBytes(dir.file("FOO.BAK")), "old\n");
        } else {
            EXPECT_EQ(dir.entries(), std::vector<std::string>{"FOO.ASM"});
        }
    }
}

TEST_F(FileEditorTest, ASymbolicLinkStaysALinkAndItsTargetChanges) {
    ::mkdir(dir.file("real").c_str(), 0755);
    const std::string target = dir.file("real/t.asm"), link = dir.file("l.asm");
    writeBytes(target, "one\n");
    // The link's target is relative to the directory of the link, not to the working directory of
    // the test, so the save has to resolve it from there.
    ASSERT_EQ(::symlink("real/t.asm", link.c_str()), 0);
    ASSERT_TRUE(files().loadTextFile(link));
    typeAt(0_col, 1_ln, "two");
    ASSERT_TRUE(files().saveFile());
    struct stat st {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(readBytes(target), "one\ntwo");
    // No temporary file or regular file under another name may appear next to the link.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"l.asm", "real"}));
}

// A file with a second name keeps its identity: saved through either name
// (or a symbolic link to it) both names show the new text, with the
// file's mode; a backup is a file of its own that keeps the old text.
TEST_F(FileEditorTest, AFileWithOtherHardLinksIsWrittenInPlace) {
    const std::string one = dir.file("one.asm"), two = dir.file("two.asm"), sym = dir.file("sym.asm");
    writeBytes(one, "first\n");
    ::chmod(one.c_str(), 0640);
    ASSERT_EQ(::link(one.c_str(), two.c_str()), 0);
    ASSERT_EQ(::symlink("one.asm", sym.c_str()), 0);
    struct stat before {};
    ::stat(one.c_str(), &before);
    ctx.settings.flags |= efBackupFiles;
    for (const std::string& name : {two, sym}) {
        ASSERT_TRUE(files().loadTextFile(name));
        typeAt(0_col, 1_ln, shortName(name));
        ASSERT_TRUE(files().saveFile()) << name;
    }
    EXPECT_EQ(readBytes(one), "first\nsym.asmtwo.asm");
    EXPECT_EQ(readBytes(two), "first\nsym.asmtwo.asm");
    // The save through the link names its backup after the file the link leads to, one.asm, and
    // keeps the text left by the first round.
    EXPECT_EQ(readBytes(dir.file("one.BAK")), "first\ntwo.asm");
    EXPECT_EQ(readBytes(dir.file("two.BAK")), "first\n");
    struct stat after {};
    ::stat(one.c_str(), &after);
    // The inode must stay the same. Renaming a new file over one name would leave the other name
    // with the old text.
    EXPECT_EQ(after.st_ino, before.st_ino);
    // Two links, not three or four: a backup made as a further hard link would be overwritten
    // together with the file.
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    ASSERT_EQ(::lstat(sym.c_str(), &after), 0);
    EXPECT_TRUE(S_ISLNK(after.st_mode));
}

TEST_F(FileEditorTest, ALinkToAFileNotYetThereStaysALink) {
    const std::string link = dir.file("l.asm");
    // The target is missing, so the first save has to create later.asm behind the link instead of
    // putting a regular file in the link's place.
    ASSERT_EQ(::symlink("later.asm", link.c_str()), 0);
    ASSERT_TRUE(files().loadTextFile(link));
    core.loadText("new");
    ASSERT_TRUE(files().saveFile());
    struct stat st {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(readBytes(dir.file("later.asm")), "new");
}

TEST_F(FileEditorTest, PermissionBitsSurviveTheSave) {
    const std::string path = dir.file("p.sh");
    writeBytes(path, "echo\n");
    ::chmod(path.c_str(), 0750);
    ASSERT_TRUE(files().loadTextFile(path));
    ASSERT_TRUE(files().saveFile());
    struct stat st {};
    ::stat(path.c_str(), &st);
    // The mask covers the set-user, set-group and sticky bits as well as the nine permission bits.
    EXPECT_EQ(st.st_mode & 07777, 0750u);
}

// A file system that refuses one call, or reports the file as not
// writable for the user.
class FaultyFs : public FileSystem {
public:
    // Names the one call that is made to fail; the other calls go through to the real file system.
    enum class Fail { None, Create, Write, Sync, Chmod, Close, Rename };
    Fail fail = Fail::None;
    bool readOnly = false;
    bool directoryRefuses = false;  // no new file in the directory, as a read-only one
    // Counted down inside write(), which is const, hence mutable. At -1 the count never moves and
    // each write fails; at 1 the first write fails and later ones succeed.
    mutable int writeFailures = -1;  // writes that fail before they work again (-1: all)
    int createExclusive(const std::string& p) const override {
        // The error number matters. EMFILE ends the save with CreateError, while EACCES below
        // makes the editor write the file in place.
        if (fail == Fail::Create) { errno = EMFILE; return -1; }
        if (directoryRefuses) { errno = EACCES; return -1; }
        return FileSystem::createExclusive(p);
    }
    bool write(int fd, const char* d, std::size_t n) const override {
        if (fail == Fail::Write && writeFailures != 0) {
            if (writeFailures > 0) --writeFailures;
            errno = ENOSPC;
            return false;
        }
        return FileSystem::write(fd, d, n);
    }
    // On a forced failure the real call is skipped, as with chmod and rename below, so the data
    // stays as the steps before left it.
    bool sync(int fd) const override { return fail != Fail::Sync && FileSystem::sync(fd); }
    bool chmod(int fd, mode_t m) const override { return fail != Fail::Chmod && FileSystem::chmod(fd, m); }
    bool close(int fd) const override {
        // The descriptor is really closed before the failure is reported; otherwise each failing
        // case would leave one open.
        const bool ok = FileSystem::close(fd);
        return fail != Fail::Close && ok;
    }
    bool rename(const std::string& a, const std::string& b) const override {
        return fail != Fail::Rename && FileSystem::rename(a, b);
    }
    bool mayWrite(const std::string& p) const override { return !readOnly && FileSystem::mayWrite(p); }
};

class FaultyFileEditorTest : public FileEditorTest {
protected:
    // files() calls this on every use, so a fault set in the middle of a test counts from the next
    // load or save on.
    const FileSystem& fs() override { return faulty; }
    FaultyFs faulty;
};

TEST_F(FaultyFileEditorTest, EveryFailureLeavesTheOriginalIntactAndNoTemporaryFile) {
    struct Case { FaultyFs::Fail fail; DialogCode message; };
    // Failing to create the new file has its own message; the later steps share WriteError.
    const std::vector<Case> cases = {
        {FaultyFs::Fail::Create, DialogCode::CreateError}, {FaultyFs::Fail::Write, DialogCode::WriteError},
        {FaultyFs::Fail::Sync, DialogCode::WriteError},    {FaultyFs::Fail::Chmod, DialogCode::WriteError},
        {FaultyFs::Fail::Close, DialogCode::WriteError},   {FaultyFs::Fail::Rename, DialogCode::WriteError},
    };
    const std::string path = dir.file("keep.asm");
    for (bool backups : {false, true}) {
        ctx.settings.flags = backups ? ctx.settings.flags | efBackupFiles : ctx.settings.flags & ~efBackupFiles;
        for (const Case& c : cases) {
            const int n = static_cast<int>(c.fail);
            ::unlink(dir.file("keep.BAK").c_str());
            writeBytes(path, "original\r\n");
            // The previous round left its fault set. It is cleared so that the load works and the
            // failure falls in the save alone.
            faulty.fail = FaultyFs::Fail::None;
            ASSERT_TRUE(files().loadTextFile(path));
            typeAt(0_col, 1_ln, "changed");
            dialog.asked.clear();
            dialog.texts.clear();
            faulty.fail = c.fail;
            EXPECT_FALSE(files().saveFile()) << "failure " << n;
            EXPECT_EQ(readBytes(path), "original\r\n") << "failure " << n;
            // Exactly one message per failure, and the test stops here if there is none, since the
            // next lines read the first entry.
            ASSERT_EQ(dialog.asked.size(), 1u) << "failure " << n;
            EXPECT_EQ(dialog.asked[0], c.message) << "failure " << n;
            EXPECT_EQ(dialog.texts[0], path) << "failure " << n;
            // The text has to stay marked as modified, or closing the window would drop it without
            // a question.
            EXPECT_TRUE(core.modified()) << "failure " << n;
            // A backup made by a link may remain (it holds the old text too).
            for (const std::string& e : dir.entries())
                EXPECT_TRUE(e == "keep.asm" || e == "keep.BAK") << "failure " << n << " left " << e;
        }
    }
}

// A writable file in a directory that takes no new file is written in
// place: the same file, no temporary file; a write that fails there says
// so and puts the old bytes back.
TEST_F(FaultyFileEditorTest, ADirectoryThatRefusesNewFilesGetsTheFileWrittenInPlace) {
    const std::string path = dir.file("fixed.asm");
    writeBytes(path, "original\n");
    struct stat before {};
    ::stat(path.c_str(), &before);
    // Creating a file now fails with EACCES while the file itself stays writable, which leaves
    // writing in place as the way to save.
    faulty.directoryRefuses = true;
    ASSERT_TRUE(files().loadTextFile(path));
    typeAt(0_col, 1_ln, "changed");
    EXPECT_TRUE(files().saveFile());
    EXPECT_EQ(readBytes(path), "original\nchanged");
    struct stat after {};
    ::stat(path.c_str(), &after);
    // The same inode shows that the file was rewritten and not replaced by a new one.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"fixed.asm"});
    EXPECT_FALSE(core.modified());

    typeAt(0_col, 2_ln, "more");
    faulty.fail = FaultyFs::Fail::Write;
    // One failure hits the write of the new text; the write that puts the old bytes back then
    // works. With -1 the restore would fail too.
    faulty.writeFailures = 1;
    dialog.asked.clear();
    EXPECT_FALSE(files().saveFile());
    // Writing in place has an error code of its own, because here the user's file itself was being
    // changed when the write failed.
    EXPECT_EQ(dialog.asked, std::vector<DialogCode>{DialogCode::InPlaceWriteError});
    EXPECT_EQ(readBytes(path), "original\nchanged");
    EXPECT_TRUE(core.modified());
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"fixed.asm"});
}

TEST_F(FaultyFileEditorTest, AReadOnlyFileIsWrittenOnlyOnYesAndStaysReadOnly) {
    const std::string path = dir.file("ro.asm");
    writeBytes(path, "x\n");
    ::chmod(path.c_str(), 0444);
    faulty.readOnly = true;  // as root, access() would allow it anyway
    ASSERT_TRUE(files().loadTextFile(path));
    typeAt(0_col, 1_ln, "y");

    dialog.answers[DialogCode::ReadOnly] = tv::cmNo;
    EXPECT_FALSE(files().saveFile());
    // Answering No ends the save quietly: no error message follows the question.
    EXPECT_EQ(dialog.asked, std::vector<DialogCode>{DialogCode::ReadOnly});
    // The question shows the short name, unlike the write errors, which give the full path.
    EXPECT_EQ(dialog.texts[0], "ro.asm");
    EXPECT_EQ(readBytes(path), "x\n");
    EXPECT_TRUE(core.modified());

    dialog.answers[DialogCode::ReadOnly] = tv::cmYes;
    EXPECT_TRUE(files().saveFile());
    EXPECT_EQ(readBytes(path), "x\ny");
    struct stat st {};
    ::stat(path.c_str(), &st);
    // The new contents must not leave the file writable: the mode is the one it had before the
    // save.
    EXPECT_EQ(st.st_mode & 07777, 0444u);
}

TEST_F(FileEditorTest, ADiskFullWriteFailsWithTheOriginalIntact) {
    const std::string path = dir.file("big.asm");
    writeBytes(path, "small\n");
    ASSERT_TRUE(files().loadTextFile(path));
    std::string big;
    // 200 lines of 81 bytes make 16200 bytes, well over the 4096 the child may write to a file.
    for (int i = 0; i < 200; ++i) big += std::string(80, 'a') + "\n";
    core.loadText(big);
    core.setModified(true);
    // The size limit would hold for the rest of the process, so the save runs in a child. Parent
    // and child share the directory, and the parent checks the files afterwards.
    const pid_t child = ::fork();
    if (child == 0) {
        // Passing the limit raises SIGXFSZ, which ends the process by default. When it is ignored,
        // the write fails with an error instead, as on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &lim);
        const bool saved = files().saveFile();
        // The child reports through its exit status, as its recorded dialogs are a copy the parent
        // cannot see. It leaves by _exit, so it does not return into the test runner.
        const bool told = dialog.wasAsked(DialogCode::WriteError);
        ::_exit(!saved && told ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save did not fail with the write error";
    EXPECT_EQ(readBytes(path), "small\n");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"big.asm"});
}

// A signal that ends the program during a save: the handler takes the
// temporary file away, and the user's file is whole.
TEST_F(FileEditorTest, ASignalDuringASaveLeavesNoTemporaryFile) {
    const std::string path = dir.file("cut.asm");
    writeBytes(path, "small\n");
    for (int sig : {SIGTERM, SIGHUP}) {
        // Each signal gets its own child, since the signal is meant to kill the process that is
        // saving.
        const pid_t child = ::fork();
        if (child == 0) {
            struct sigaction sa {};
            sa.sa_handler = [](int s) {
                // The temporary file goes first; then the default action is restored and the
                // signal raised again. It stays blocked until the handler returns, and then ends
                // the process, so the parent sees a death by that signal.
                removeSaveTemporary();
                ::signal(s, SIG_DFL);
                ::raise(s);
            };
            ::sigaction(sig, &sa, nullptr);
            int pieces = 0;
            // The writer hands over text without end and never reports success, so the file cannot
            // be replaced. The signal arrives in the middle of the save.
            replaceFile(path, [&](const std::function<bool(std::string_view)>& emit) {
                for (;;) {
                    if (!emit(std::string(1 << 16, 'x'))) return false;
                    // By then 40 pieces of 65536 bytes, 2.5 MiB in all, have been handed over.
                    if (++pieces == 40) ::raise(sig);
                }
            }, {}, posixFileSystem());
            ::_exit(3);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // If the signal did not end the child, it would leave with status 3 or keep writing, and
        // this check would not pass.
        ASSERT_TRUE(WIFSIGNALED(status)) << sig;
        EXPECT_EQ(WTERMSIG(status), sig);
        EXPECT_EQ(readBytes(path), "small\n");
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"cut.asm"}) << sig;
    }
}

// Moves a file's modification time.
void setTime(const std::string& path, long sec) {
    // The first entry is the access time, the second the modification time; both are set to the
    // same whole second.
    timeval tv[2] = {{sec, 0}, {sec, 0}};
    ::utimes(path.c_str(), tv);
}

TEST_F(FileEditorTest, TheDateCheckAsksOnlyAboutChangesMadeOutside) {
    const std::string path = dir.file("d.asm");
    writeBytes(path, "first\n");
    // A time far in the past makes any later write by the test visible as a change, however coarse
    // the clock.
    setTime(path, 1000000);
    ASSERT_TRUE(files().loadTextFile(path));

    files().checkFileTime();
    EXPECT_TRUE(dialog.asked.empty()) << "unchanged file";

    typeAt(0_col, 1_ln, "ours");
    ASSERT_TRUE(files().saveFile());
    // The save has to record the new time of the file, or the editor would take its own write for
    // an outside change.
    files().checkFileTime();
    EXPECT_TRUE(dialog.asked.empty()) << "after our own save";

    // Replaced outside by an older copy: a change too. No keeps our text.
    writeBytes(path, "theirs\n");
    // 5000 lies before the 1000000 set at first: what counts is that the time differs, not that it
    // is newer.
    setTime(path, 5000);
    dialog.answers[DialogCode::FileTimeChanged] = tv::cmNo;
    files().checkFileTime();
    EXPECT_EQ(dialog.asked, std::vector<DialogCode>{DialogCode::FileTimeChanged});
    EXPECT_EQ(dialog.texts[0], "d.asm");
    EXPECT_EQ(textOf(), "first\nours");

    dialog.answers[DialogCode::FileTimeChanged] = tv::cmYes;
    // The file has not changed since the No above, but this check asks again; an earlier No does
    // not settle it. Yes then replaces our text with the one on disk.
    files().checkFileTime();
    EXPECT_EQ(textOf(), "theirs\n");

    dialog.asked.clear();
    ::unlink(path.c_str());
    files().checkFileTime();
    EXPECT_TRUE(dialog.asked.empty()) << "a deleted file is not offered";
}

TEST_F(FileEditorTest, TheDateCheckLeavesTheClipboardAndUntitledTextsAlone) {
    ASSERT_TRUE(files().loadTextFile(""));
    files().checkFileTime();
    const std::string path = dir.file("c.asm");
    writeBytes(path, "x");
    ASSERT_TRUE(files().loadTextFile(path));
    // The file's time does change here, and it is the clipboard mark alone that keeps the check
    // silent.
    core.setIsClipboard(true);
    setTime(path, 7);
    files().checkFileTime();
    EXPECT_TRUE(dialog.asked.empty());
}

TEST_F(FileEditorTest, SaveAsAsksBeforeOverwritingAnotherFileOnly) {
    const std::string own = dir.file("own.asm"), other = dir.file("other.asm");
    writeBytes(own, "mine\n");
    writeBytes(other, "keep\n");
    ASSERT_TRUE(files().loadTextFile(own));
    char* before = ::getcwd(nullptr, 0);
    ASSERT_EQ(::chdir(dir.path().c_str()), 0);
    // The working directory belongs to the whole process. Restoring it in a destructor also covers
    // a test that stops early at a failed assertion, and the buffer from getcwd is freed there
    // too.
    struct Back { char* p; ~Back() { if (p) { (void)::chdir(p); ::free(p); } } } back{before};

    int titles = 0;
    // One FileEditor is kept for the whole test because the title callback is set on the object; a
    // new one from files() would not have it.
    FileEditor fe = files();
    fe.onTitleChanged = [&] { ++titles; };
    dialog.nameAnswer = own;
    EXPECT_TRUE(fe.saveAs());
    EXPECT_EQ(dialog.texts[0], "own.asm") << "the proposal leaves out the current directory";
    // Saving under the file's own name asks nothing, although the file exists.
    EXPECT_FALSE(dialog.wasAsked(DialogCode::FileExists));

    dialog.nameAnswer = "other.asm";
    EXPECT_FALSE(fe.saveAs());  // the default answer to the overwrite question is No
    EXPECT_TRUE(dialog.wasAsked(DialogCode::FileExists));
    EXPECT_EQ(readBytes(other), "keep\n");
    // After a No the text still belongs to its former file.
    EXPECT_EQ(file.name, own);

    dialog.answers[DialogCode::FileExists] = tv::cmYes;
    EXPECT_TRUE(fe.saveAs());
    EXPECT_EQ(readBytes(other), "mine\n");
    // The name was entered relative to the working directory and is stored as a full path, so a
    // later change of directory does not redirect the next save.
    EXPECT_EQ(file.name, other);
    // The two saves that went through count, also the one under the unchanged name; the refused
    // one does not.
    EXPECT_EQ(titles, 2);

    core.setIsClipboard(true);
    dialog.nameAnswer = "clip.txt";
    EXPECT_TRUE(fe.saveAs());
    EXPECT_EQ(file.name, "") << "the clipboard stays nameless";
    EXPECT_EQ(readBytes(dir.file("clip.txt")), "mine\n");
}

TEST_F(FileEditorTest, TheCloseQuestionSavesDiscardsOrKeepsTheWindow) {
    const std::string path = dir.file("q.asm");
    writeBytes(path, "a\n");
    // `mayClose` is the answer to the window. No lets it close with the disk untouched and clears
    // the modified mark; Cancel keeps both the window and the mark.
    struct Case { tv::CommandCode answer; bool mayClose; std::string onDisk; bool modifiedAfter; };
    const std::vector<Case> cases = {
        {tv::cmYes, true, "a\nb", false},
        {tv::cmNo, true, "a\n", false},
        {tv::cmCancel, false, "a\n", true},
    };
    for (const Case& c : cases) {
        writeBytes(path, "a\n");
        ASSERT_TRUE(files().loadTextFile(path));
        EXPECT_TRUE(files().confirmClose()) << "unmodified";
        typeAt(0_col, 1_ln, "b");
        dialog.asked.clear();
        dialog.texts.clear();
        dialog.answers[DialogCode::SaveModified] = c.answer;
        // The 2 ends up in the question as "q.asm (2)", which tells apart windows showing the same
        // file.
        EXPECT_EQ(files().confirmClose(2), c.mayClose) << tv::value(c.answer);
        EXPECT_EQ(dialog.texts[0], "q.asm (2)");
        EXPECT_EQ(readBytes(path), c.onDisk) << tv::value(c.answer);
        EXPECT_EQ(core.modified(), c.modifiedAfter) << tv::value(c.answer);
    }
    ASSERT_TRUE(files().loadTextFile(""));
    typeAt(0_col, 0_ln, "x");
    dialog.asked.clear();
    EXPECT_FALSE(files().confirmClose());  // default: Cancel
    EXPECT_EQ(dialog.asked, std::vector<DialogCode>{DialogCode::SaveUntitled});
}

TEST_F(FileEditorTest, SaveIfModifiedCountsFailures) {
    const std::string path = dir.file("s.asm");
    writeBytes(path, "a");
    ASSERT_TRUE(files().loadTextFile(path));
    SaveAllReport report;
    // The report comes with the broadcast and the editor adds its failure to it. An editor with
    // nothing to save handles the message and counts none.
    EXPECT_TRUE(files().handleBroadcast(cmd::SaveIfModified, &report));
    EXPECT_EQ(report.failed, 0);
    typeAt(1_col, 0_ln, "b");
    ::chmod(dir.path().c_str(), 0500);
    const bool rootCanWrite = ::access(dir.path().c_str(), W_OK) == 0;
    files().handleBroadcast(cmd::SaveIfModified, &report);
    ::chmod(dir.path().c_str(), 0700);
    if (!rootCanWrite) {
        EXPECT_EQ(report.failed, 1);
        EXPECT_EQ(readBytes(path), "a");
    }
    files().handleBroadcast(cmd::SaveIfModified, &report);
    EXPECT_EQ(readBytes(path), "ab");
}

TEST_F(FileEditorTest, WriteBlockWritesTheBlockAsDesigned) {
    core.loadText("0123456789\nline two\nabcdef\nzz");
    struct Case { TextPos a, b; bool column; std::string out; };
    // The end column is not part of the block. In the second row columns 1 to 4 of "line two" are
    // "ine ", and the blank goes. In the column block "zz" has nothing at column 2, so the last
    // line is empty and the output ends after "cd\n".
    const std::vector<Case> cases = {
        {{4_col, 0_ln}, {2_col, 2_ln}, false, "456789\nline two\nab"},
        {{1_col, 1_ln}, {5_col, 1_ln}, false, "ine"},  // one line: the slice less its blanks
        {{2_col, 0_ln}, {4_col, 3_ln}, true, "23\nne\ncd\n"},
    };
    const std::string path = dir.file("block.txt");
    dialog.nameAnswer = path;
    // The second and third rows write over the file of the row before, which needs a Yes.
    dialog.answers[DialogCode::FileExists] = tv::cmYes;
    for (const Case& c : cases) {
        core.setBlock(c.a.col, c.a.line, c.b.col, c.b.line, c.column, true);
        files().writeBlock();
        EXPECT_EQ(readBytes(path), c.out) << c.out;
    }
    dialog.answers[DialogCode::FileExists] = tv::cmNo;
    core.setBlock(0_col, 3_ln, 2_col, 3_ln, false, true);
    files().writeBlock();
    // The file still holds the output of the last row, not "zz".
    EXPECT_EQ(readBytes(path), "23\nne\ncd\n") << "No to the overwrite question";
}

TEST_F(FileEditorTest, ReadBlockInsertsAtTheCursorAsTheNewBlock) {
    const std::string path = dir.file("in.txt");
    writeBytes(path, "a\nb");
    core.loadText("xyzw\nnext");
    core.setCursorPos(3_col, 0_ln, bmNone);
    dialog.nameAnswer = path;
    files().readBlock();
    EXPECT_EQ(textOf(), "xyza\nbw\nnext");
    EXPECT_EQ(core.block().start, (TextPos{3_col, 0_ln}));
    EXPECT_EQ(core.block().end, (TextPos{1_col, 1_ln}));
    EXPECT_TRUE(core.block().shown);
    EXPECT_TRUE(core.modified());

    writeBytes(path, "QQ");
    core.setCursorPos(1_col, 2_ln, bmNone);
    files().readBlock();
    EXPECT_EQ(textOf(), "xyza\nbw\nnQQext");
    EXPECT_EQ(core.block().start, (TextPos{1_col, 2_ln}));
    // Without a line end in the file the block stays on one line, and its end is the start column
    // 1 plus the 2 characters read.
    EXPECT_EQ(core.block().end, (TextPos{3_col, 2_ln}));

    dialog.nameAnswer = dir.file("missing.txt");
    dialog.asked.clear();
    dialog.texts.clear();
    files().readBlock();
    // The first entry is the dialog that asks for the name, the second the message about the
    // missing file, so the name it shows is found at index 1.
    EXPECT_EQ(dialog.asked, (std::vector<DialogCode>{DialogCode::ReadBlock, DialogCode::FileNotFound}));
    EXPECT_EQ(dialog.texts[1], "missing.txt");
}

}  // namespace

namespace {

// Another program writes the file while Zarn holds it, keeping the time (a
// coarse clock, or a copy that keeps the date): the size tells.
TEST_F(FileEditorTest, EverySaveChecksTheFileOnDiskFirst) {
    const std::string path = dir.file("w.asm");
    writeBytes(path, "first\n");
    setTime(path, 1000000);
    ASSERT_TRUE(files().loadTextFile(path));
    typeAt(0_col, 0_ln, "ours ");

    writeBytes(path, "theirs, longer\n");
    // The time is put back to the recorded one, so just the size, 15 bytes against 6, gives the
    // change away.
    setTime(path, 1000000);
    // During a save, No means to keep our text, and the save goes on and overwrites the other
    // program's version.
    dialog.answers[DialogCode::FileTimeChanged] = tv::cmNo;
    ASSERT_TRUE(files().saveFile());
    EXPECT_EQ(dialog.asked, std::vector<DialogCode>{DialogCode::FileTimeChanged});
    EXPECT_EQ(readBytes(path), "ours first\n");

    // Our own save is no change; the next outside one is, and Yes reloads
    // instead of writing.
    dialog.asked.clear();
    typeAt(0_col, 0_ln, "x");
    ASSERT_TRUE(files().saveFile());
    EXPECT_TRUE(dialog.asked.empty());
    // No time is set here. 13 bytes against the 12 of our last save make the change visible even
    // if both writes fall into one tick of the clock.
    writeBytes(path, "theirs again\n");
    typeAt(0_col, 0_ln, "y");
    dialog.answers[DialogCode::FileTimeChanged] = tv::cmYes;
    // After the reload nothing is left to write, so the save returns false. The typed "y" is gone
    // and the text counts as unmodified.
    EXPECT_FALSE(files().saveFile());
    EXPECT_EQ(readBytes(path), "theirs again\n");
    EXPECT_EQ(textOf(), "theirs again\n");
    EXPECT_FALSE(core.modified());

    // A new file that another program created meanwhile is a change too.
    dialog.asked.clear();
    const std::string fresh = dir.file("fresh.asm");
    ASSERT_TRUE(files().loadTextFile(fresh));
    core.loadText("mine");
    // At loading there was no file, and that absence is remembered: a file found there now is a
    // change, even without an earlier time or size to compare.
    writeBytes(fresh, "someone else's\n");
    dialog.answers[DialogCode::FileTimeChanged] = tv::cmNo;
    ASSERT_TRUE(files().saveFile());
    EXPECT_EQ(dialog.asked, std::vector<DialogCode>{DialogCode::FileTimeChanged});
    EXPECT_EQ(readBytes(fresh), "mine");
}

TEST_F(FileEditorTest, EditingATextWhoseFileChangedAsksOnce) {
    const std::string path = dir.file("e.asm");
    writeBytes(path, "one\n");
    setTime(path, 1000000);
    ASSERT_TRUE(files().loadTextFile(path));
    EXPECT_FALSE(files().checkBeforeEdit());
    EXPECT_TRUE(dialog.asked.empty()) << "unchanged file";

    // "one\n" and "two\n" are both 4 bytes long, so here it is the modification time that shows
    // the change.
    writeBytes(path, "two\n");
    dialog.answers[DialogCode::FileTimeChanged] = tv::cmNo;
    EXPECT_FALSE(files().checkBeforeEdit());
    // The second call finds the same state on disk that was already answered with No and stays
    // silent, so typing on does not bring a question with each key.
    EXPECT_FALSE(files().checkBeforeEdit());
    EXPECT_EQ(dialog.asked, std::vector<DialogCode>{DialogCode::FileTimeChanged}) << "one question per change";
    EXPECT_EQ(textOf(), "one\n");

    writeBytes(path, "three!\n");
    dialog.answers[DialogCode::FileTimeChanged] = tv::cmYes;
    // True means that the text was reloaded and the caller must drop the key it was about to
    // handle; false lets the edit go on. The new size makes this a second change, so the earlier
    // No does not cover it.
    EXPECT_TRUE(files().checkBeforeEdit());
    EXPECT_EQ(textOf(), "three!\n");
}

}  // namespace
