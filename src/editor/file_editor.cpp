/*
 * Moves text between the editor core and disk: whole files on load and save, marked blocks on
 * write and read. A load reads the file into one buffer, cuts it into a chain of lines and hands
 * that to the core; a save streams the lines back through replaceFile. The file_ member keeps the
 * name together with the time and size last seen on disk. The date checks compare the disk with
 * these, so a load, a save and a declined reload each have to refresh them. Broadcasts let one
 * call save or check the editors below a view.
 */
#include "editor/file_editor.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>

#include "editor/columns.h"
#include "editor/editor_dialog_table.h"
#include "editor/line_reader.h"
#include "editor/line_text.h"
#include "tv/view.h"

namespace editor {

namespace {

// The line must not be negative: -1 would turn into the largest std::size_t.
std::size_t sz(LineIndex l) { return static_cast<std::size_t>(l.value()); }

// The whole file in one buffer, with its size (which line_reader does not
// report): the size tells whether any line was split on loading.
struct FileBytes {
    TextBuffer buffer;
    // Bytes filled, not the capacity of the buffer. It stays valid after a read error, so the part
    // read before the error can still be used.
    std::size_t size = 0;
    ReadStatus status = ReadStatus::Ok;
};

// Reads from the descriptor until end of file and leaves closing it to the caller. On failure the
// result still holds whatever was read; only a failed first allocation leaves the buffer null.
FileBytes readAll(int fd) {
    FileBytes out;
    struct stat st {};
    std::size_t capacity = 1024;
    // The extra byte leaves room for the read that reports end of file. A file of 5000 bytes gets
    // 5001: one read takes 5000, the next returns 0, and the buffer is never doubled. Where the
    // size is 0 or means nothing, the 1024 bytes above are the start.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        capacity = static_cast<std::size_t>(st.st_size) + 1;
    out.buffer = allocateTextBuffer(capacity);
    if (!out.buffer) {
        out.status = ReadStatus::OutOfMemory;
        return out;
    }
    for (;;) {
        // A full buffer has to grow before the next read: a read of zero bytes returns 0, which
        // would pass for end of file and cut the text short.
        if (out.size == capacity) {
            TextBuffer bigger = allocateTextBuffer(capacity * 2);
            if (!bigger) {
                out.status = ReadStatus::OutOfMemory;
                return out;
            }
            std::memcpy(bigger.get(), out.buffer.get(), out.size);
            out.buffer = std::move(bigger);
            capacity *= 2;
        }
        const ssize_t got = ::read(fd, out.buffer.get() + out.size, capacity - out.size);
        if (got < 0) {
            // A signal interrupted the read before any byte arrived; nothing is lost by trying
            // again.
            if (errno == EINTR) continue;
            out.status = ReadStatus::ReadError;
            return out;
        }
        if (got == 0) return out;
        out.size += static_cast<std::size_t>(got);
    }
}

// True when the reader cut a line at the line limit: it then made more
// records than the line ends account for.
bool linesWereSplit(const char* bytes, std::size_t size, std::size_t records) {
    std::size_t ends = 0;
    for (const char* p = bytes; p < bytes + size;) {
        const void* hit = std::memchr(p, '\n', static_cast<std::size_t>(bytes + size - p));
        if (!hit) break;
        ++ends;
        p = static_cast<const char*>(hit) + 1;
    }
    // The one extra record is the text after the last line end, which may be empty. "a\nb" has one
    // line end and two records, so a third record can only come from a cut.
    return records > ends + 1;
}

// Compares path text only, so dir must end in a slash, and a symbolic link to the same place
// counts as another directory. When the current directory cannot be found the answer is false, and
// saveAs then offers the full path.
bool isCurrentDirectory(const std::string& dir) {
    std::error_code ec;
    const std::filesystem::path cwd = std::filesystem::current_path(ec);
    if (ec) return false;
    std::string c = cwd.lexically_normal().string();
    // "/home/u" becomes "/home/u/", while the root "/" already ends in a slash and stays as it is.
    if (c.empty() || c.back() != '/') c += '/';
    return c == dir;
}

bool exists(const FileSystem& fs, const std::string& path) {
    FileStatus st;
    return fs.stat(path, st);
}

}  // namespace

std::string FileEditor::lineEnd() const { return std::string(core_.text().usualLineEnd()); }

// Returns true for a complete read, for a new file and for an empty name. False does not mean that
// the text is unchanged: after a read error the part that was read is loaded.
bool FileEditor::loadTextFile(std::string_view name) {
    file_.name = fullPath(name);
    // Cleared first, so that an early return cannot leave the old file's time standing beside the
    // new name.
    file_.timeKnown = false;
    if (file_.name.empty()) {
        core_.loadText({});
        return true;
    }
    // Only regular files are read: a directory, device, FIFO or socket (and
    // a file that cannot be opened) is reported by name and never waited on.
    auto refuse = [this] {
        std::string n = file_.name;
        ask(DialogCode::ReadError, n);
        file_.loadReported = true;
        return false;
    };
    FileStatus before;
    if (fs_.stat(file_.name, before) && !before.isRegular()) return refuse();
    const int fd = fs_.openRead(file_.name);
    if (fd < 0) {
        // Only a path that does not exist counts as a new file. timeKnown stays false for it, so
        // if another program creates the file later, changedOnDisk reports it.
        if (errno != ENOENT && errno != ENOTDIR) return refuse();
        core_.loadText({});  // a new file: an empty text that keeps the name
        return true;
    }
    struct stat st {};
    // Asked of the open descriptor, because the path may have come to name something else since
    // the check above.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        fs_.close(fd);
        return refuse();
    }
    // Taken before the bytes are read: if another program writes during the read, the disk differs
    // from this time or size and the next check notices.
    file_.time = {static_cast<std::int64_t>(st.st_mtim.tv_sec), static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
    file_.size = static_cast<std::int64_t>(st.st_size);
    file_.timeKnown = true;

    FileBytes bytes = readAll(fd);
    fs_.close(fd);
    // Loading replaces the text, so the cursor is kept here and put back below; a reload then
    // stays at the same place.
    const TextPos cursor = core_.cursor();
    const std::size_t size = bytes.size;
    // Ownership of the buffer moves on below, so this plain pointer is kept for counting line
    // ends. That count has to come before loadChain takes the chain.
    const char* raw = bytes.buffer.get();
    LineChain chain;
    if (bytes.buffer) {
        chain = splitLines(std::move(bytes.buffer), size);
    } else {
        chain.status = bytes.status;
    }
    // A failure in splitting takes precedence; otherwise the read error goes into the chain, so
    // that a partial text is not taken for a complete one.
    if (chain.ok() && bytes.status != ReadStatus::Ok) chain.status = bytes.status;
    const bool split = raw && chain.status != ReadStatus::OutOfMemory && linesWereSplit(raw, size, chain.lines.size());
    const ReadStatus status = chain.status;
    core_.loadChain(std::move(chain));  // reports "Not enough memory." itself
    // The file may have become shorter: with the cursor on line index 90 and 40 lines now, it
    // lands on index 39.
    core_.setCursorPos(cursor.col, min(cursor.line, core_.lineCount() - LineIndex{1}), bmNone);
    if (status == ReadStatus::ReadError) {
        std::string n = file_.name;
        ask(DialogCode::ReadError, n);
    }
    if (split && status == ReadStatus::Ok) {
        std::string s = shortName(file_.name);
        ask(DialogCode::LongLinesSplit, s);
    }
    // The lines past the limit stay in the text, unseen, and are saved. The
    // empty record after a final line end is no line of the file.
    const editor::TextStorage& text = core_.text();
    // "a\nb\n" makes three records but has two lines, so the last record is left out of the count.
    const std::size_t fileLines = text.recordCount() - (text.lastEndedWithLf() && text.recordCount() > 0 ? 1 : 0);
    if (status != ReadStatus::OutOfMemory && fileLines > static_cast<std::size_t>(kMaxLines.value())) {
        std::string s = shortName(file_.name);
        ask(DialogCode::LinesPastLimit, s);
    }
    return status == ReadStatus::Ok;
}

// Fills disk for the caller, who may use it only when the result is true. Without a known time, an
// existing file counts as changed.
bool FileEditor::changedOnDisk(FileStatus& disk) const {
    if (file_.name.empty() || core_.isClipboard()) return false;
    if (!fs_.stat(file_.name, disk)) return false;  // gone or unreachable: nothing to lose
    // Any difference counts: a file replaced by an older copy changed too.
    return !file_.timeKnown || disk.time != file_.time || disk.size != file_.size;
}

void FileEditor::remember(const FileStatus& disk) {
    file_.time = disk.time;
    file_.size = disk.size;
    file_.timeKnown = true;
}

// True means that the text was replaced by a reload, so positions or lines the caller took earlier
// no longer hold. A failed reload also gives true.
bool FileEditor::checkBeforeEdit() {
    FileStatus disk;
    if (!changedOnDisk(disk) || !disk.isRegular()) return false;
    std::string s = shortName(file_.name);
    if (ask(DialogCode::FileTimeChanged, s) != tv::cmYes) {
        remember(disk);  // the user keeps this text: no second question for this change
        return false;
    }
    // A copy, because loadTextFile takes a view and assigns file_.name; a view of that member
    // would not outlive the assignment.
    const std::string name = file_.name;
    loadTextFile(name);
    core_.requestRedraw(kRedrawAll);
    return true;
}

bool FileEditor::saveFile() { return writeText(true); }

// The questions come first and the text is written last, so each refusal leaves the file as it
// was. checkDisk is false when saveAs has already asked about overwriting.
bool FileEditor::writeText(bool checkDisk) {
    if (file_.name.empty()) return false;
    std::string shortN = shortName(file_.name);
    FileStatus disk;
    if (fs_.stat(file_.name, disk) && !disk.isRegular()) {
        std::string n = file_.name;
        ask(DialogCode::NotRegularFile, n);
        return false;
    }
    // Another program wrote the file since it was read or saved: the same
    // question as the date check; Yes reloads instead of writing.
    if (checkDisk && changedOnDisk(disk)) {
        if (ask(DialogCode::FileTimeChanged, shortN) == tv::cmYes) {
            const std::string name = file_.name;
            loadTextFile(name);
            core_.requestRedraw(kRedrawAll);
            // Nothing was saved, so the result is false; confirmClose then keeps the editor open
            // with the reloaded text.
            return false;
        }
    }
    if (exists(fs_, file_.name) && !fs_.mayWrite(file_.name) && ask(DialogCode::ReadOnly, shortN) != tv::cmYes)
        return false;

    TextStorage& text = core_.text();
    text.storeCurLine();
    const std::size_t records = text.recordCount();
    const std::size_t cur = sz(text.curLine());
    // Hands the text over piece by piece, so no second copy of the whole text is built. A false
    // from emit stops the loop at once and is passed up.
    const ContentWriter content = [&](const std::function<bool(std::string_view)>& emit) {
        for (std::size_t i = 0; i < records; ++i) {
            std::string_view line = i == cur ? text.curText() : text.recordText(i);
            // Only what is written gets shortened; the line in memory keeps its full length.
            line = line.substr(0, trimmedLength(line));
            if (!emit(line)) return false;
            // Each line keeps the terminator it was read with.
            if (i + 1 < records && !emit(text.lineEndOf(i))) return false;
        }
        return true;
    };
    SaveOptions opts;
    opts.keepBackup = core_.context().settings.has(efBackupFiles);
    const SaveResult result = replaceFile(file_.name, content, opts, fs_);
    // On failure the stored time and the modified mark stay as they were, so the text still counts
    // as unsaved.
    if (!result.ok()) {
        std::string n = file_.name;
        ask(result.error == SaveError::Create       ? DialogCode::CreateError
            : result.error == SaveError::NotRegular ? DialogCode::NotRegularFile
            : result.error == SaveError::InPlace    ? DialogCode::InPlaceWriteError
                                                    : DialogCode::WriteError,
            n);
        return false;
    }
    // Our own save is the file's new state: the date check compares with it.
    file_.time = result.time;
    file_.size = result.size;
    file_.timeKnown = true;
    // This also closes the open undo step and marks that point in the history as saved, so it must
    // wait until the write has succeeded.
    core_.setModified(false);
    core_.requestRedraw(kRedrawCursor);  // the indicator loses its star
    return true;
}

bool FileEditor::save() { return file_.name.empty() ? saveAs() : saveFile(); }

bool FileEditor::saveAs() {
    std::string answer;
    if (!file_.name.empty()) {
        const std::string dir = directoryOf(file_.name);
        answer = isCurrentDirectory(dir) ? shortName(file_.name) : file_.name;
    }
    if (ask(DialogCode::SaveAs, &answer) == tv::cmCancel || answer.empty()) return false;
    const std::string path = fullPath(answer);
    // Choosing the file's own name raises no overwrite question here; writeText makes the date
    // check instead.
    if (path != file_.name && exists(fs_, path)) {
        std::string s = shortName(path);
        if (ask(DialogCode::FileExists, s) != tv::cmYes) return false;
    }
    const bool sameFile = path == file_.name;
    if (!sameFile) {
        file_.name = path;
        // The text now belongs to another file; its date on disk is that file's.
        file_.timeKnown = false;
    }
    if (onTitleChanged) onTitleChanged();
    // Another file's overwrite question was asked above: no date question.
    const bool ok = writeText(sameFile);
    // The clipboard has a name only for the length of this write. Without one, the next save asks
    // again, and the date checks pass over it.
    if (core_.isClipboard()) file_.name.clear();
    return ok;
}

// Lines are joined with eol, with none after the last. A column block, or one within a single
// line, takes the same column range from each line. Otherwise the first line counts from the start
// column, the last one up to the end column, and those between are whole.
std::string blockBytes(const EditorCore& core, std::string_view eol) {
    const TextStorage& text = core.text();
    const Block& b = core.block();
    const int tab = text.tabSize;
    const bool column = b.columnMode;
    // The end column is exclusive: a block from column 4 to column 10 is 6 columns wide. A block
    // over several lines that is not a column block does not use this value.
    const Column span = b.end.col - b.start.col;
    auto columnSlice = [&](std::string_view line) -> std::string_view {
        // A line that ends before the block adds no text but still gets its line end, so the rows
        // of a column block keep their places.
        if (columnWidth(line, tab) <= b.start.col) return {};
        const std::string_view rest = suffixFrom(line, byteAtColumn(line, b.start.col, tab));
        std::string_view piece = prefix(rest, min(byteCount(rest), bytesForWidth(rest, span, tab)));
        return piece.substr(0, trimmedLength(piece));
    };
    std::string out;
    for (LineIndex l = b.start.line; l <= b.end.line; ++l) {
        const std::string_view line = text.lineText(l);
        if (l != b.start.line) out += eol;
        if (column || b.start.line == b.end.line) {
            out += columnSlice(line);
        } else if (l == b.start.line) {
            out += suffixFrom(line, byteAtColumn(line, b.start.col, tab));
        } else if (l == b.end.line) {
            out += prefix(line, min(byteCount(line), bytesForWidth(line, b.end.col, tab)));
        } else {
            out += line;
        }
    }
    return out;
}

// Writes a separate file, so the name, the stored time and the modified mark of this editor stay
// untouched.
void FileEditor::writeBlock() {
    if (!core_.hasBlock()) return;
    std::string answer;
    if (ask(DialogCode::WriteBlock, &answer) == tv::cmCancel || answer.empty()) return;
    const std::string path = fullPath(answer);
    std::string s = shortName(path);
    if (exists(fs_, path) && ask(DialogCode::FileExists, s) != tv::cmYes) return;
    core_.text().storeCurLine();
    std::string bytes;
    try {
        // The whole block is built before the file is opened for writing, so running out of memory
        // here leaves an existing file as it was.
        bytes = blockBytes(core_, lineEnd());
    } catch (const std::bad_alloc&) {
        ask(DialogCode::OutOfMemory);
        return;
    }
    const SaveResult result = replaceFile(
        path, [&](const std::function<bool(std::string_view)>& emit) { return emit(bytes); }, {}, fs_);
    if (result.error == SaveError::NotRegular) {
        std::string n = path;
        ask(DialogCode::NotRegularFile, n);
    } else if (!result.ok()) {
        ask(DialogCode::WriteError, s);
    }
}

// Inserts a file at the cursor and marks it as the block. Unlike loadTextFile, it inserts nothing
// when the file could be read only in part.
void FileEditor::readBlock() {
    std::string answer;
    if (ask(DialogCode::ReadBlock, &answer) == tv::cmCancel || answer.empty()) return;
    const std::string path = fullPath(answer);
    std::string s = shortName(path);
    FileStatus st;
    if (!fs_.stat(path, st)) {
        ask(DialogCode::FileNotFound, s);
        return;
    }
    const int fd = fs_.openRead(path);
    if (fd < 0 || !st.isRegular()) {
        if (fd >= 0) fs_.close(fd);
        ask(DialogCode::ReadError, s);
        return;
    }
    FileBytes bytes = readAll(fd);
    fs_.close(fd);
    if (bytes.status != ReadStatus::Ok) {
        if (bytes.status == ReadStatus::OutOfMemory) ask(DialogCode::OutOfMemory);
        ask(DialogCode::ReadError, s);
        return;
    }
    if (bytes.size == 0) return;  // a file without lines inserts nothing
    LineChain chain = splitLines(std::move(bytes.buffer), bytes.size);
    if (!chain.ok()) {
        ask(DialogCode::OutOfMemory);
        ask(DialogCode::ReadError, s);
        return;
    }

    TextStorage& text = core_.text();
    const int tab = text.tabSize;
    text.storeCurLine();
    const TextPos cursor = core_.cursor();
    const std::string cur(text.lineText(cursor.line));
    const SplitInfo info = splitInfo(cur, cursor.col, tab);
    const std::string_view head = prefix(cur, info.head), tail = suffixFrom(cur, info.head);
    std::vector<LineRecord>& read = chain.lines;
    const std::size_t n = read.size();
    // The first line read joins the cursor's line, so n records add only n - 1 lines. The empty
    // file was turned away above, which keeps n at 1 or more.
    if (!text.roomForLines(n - 1)) return;
    const std::string_view lastRead = read[n - 1].text();
    // Measured before the tail is joined on, since the block ends where the inserted text ends.
    const Column lastWidth = columnWidth(lastRead, tab);
    // With "abXY", the cursor after "ab" and a file of "1\n2\n3", first is "ab1", the middle
    // record is "2" and last is "3XY". A file of just "1" gives the single line "ab1XY".
    std::string first = std::string(head) + std::string(read[0].text());
    std::string last = n == 1 ? std::string() : std::string(lastRead);
    (n == 1 ? first : last) += tail;
    // A joined line longer than a line holds is refused as a typed one is.
    if (first.size() > static_cast<std::size_t>(kMaxLineBytes) || last.size() > static_cast<std::size_t>(kMaxLineBytes)) {
        text.refuse(EditLimit::Columns);
        return;
    }
    try {
        std::vector<LineRecord> rest;
        rest.reserve(n - 1);
        // The lines read are new here: they take this text's usual end.
        for (std::size_t i = 1; i + 1 < n; ++i) {
            read[i].setEnd(LineEnd::Usual);
            rest.push_back(std::move(read[i]));
        }
        if (n > 1) {
            LineRecord lastRec;
            if (!text.allocate(lastRec, last)) return;
            rest.push_back(std::move(lastRec));
        }
        // The first change to the text. The records to insert are complete by now, so a failed
        // allocation before this point leaves the text's lines alone.
        if (!text.setRecord(sz(cursor.line), first)) return;
        text.insertRecords(sz(cursor.line) + 1, std::move(rest));
        // The middle records were moved, not copied, and still refer to the bytes read, so the
        // text has to take over their buffer before chain goes away.
        text.adoptBuffer(std::move(chain.buffer));
    } catch (const std::bad_alloc&) {
        text.reportOutOfMemory();
        text.reload();
        return;
    }
    text.refreshLineCount();
    text.reload();
    text.markChanged();
    const LineIndex endLine = cursor.line + LineIndex{static_cast<std::int32_t>(n - 1)};
    const Column endCol = n == 1 ? cursor.col + lastWidth : lastWidth;
    core_.setBlock(cursor.col, cursor.line, endCol, endLine, false, true);
    core_.requestRedraw(kRedrawAll);
}

// Unlike checkBeforeEdit, a refusal is not remembered here, so the next check asks again while the
// file still differs.
void FileEditor::checkFileTime() {
    if (core_.isClipboard() || file_.name.empty()) return;
    FileStatus st;
    if (!changedOnDisk(st)) return;
    std::string s = shortName(file_.name);
    if (ask(DialogCode::FileTimeChanged, s) != tv::cmYes) return;
    const std::string name = file_.name;
    loadTextFile(name);
    core_.requestRedraw(kRedrawAll);
}

// True means that the editor may close. After Yes that depends on the save: a cancelled name
// dialog, a failed write or a reload keeps it open.
bool FileEditor::confirmClose(int copyNumber) {
    if (core_.isClipboard() || !core_.modified()) return true;
    tv::CommandCode answer;
    if (!file_.name.empty()) {
        std::string shown = shortName(file_.name);
        if (copyNumber != 0) shown += " (" + std::to_string(copyNumber) + ")";
        answer = ask(DialogCode::SaveModified, shown);
    } else {
        answer = ask(DialogCode::SaveUntitled);
    }
    if (answer == tv::cmYes) return save();
    if (answer == tv::cmNo) {
        // With the mark cleared, a second call before closing returns true without asking again.
        core_.setModified(false);
        return true;
    }
    return false;
}

bool FileEditor::handleBroadcast(tv::CommandCode command, void* info) {
    if (command == cmd::SaveIfModified) {
        // The order matters: save runs only for a modified text that is not the clipboard, and
        // info is tested last, so the save happens even when the sender wants no report.
        if (core_.modified() && !core_.isClipboard() && !save() && info)
            ++static_cast<SaveAllReport*>(info)->failed;
        return true;
    }
    if (command == cmd::CheckFileTime) {
        checkFileTime();
        return true;
    }
    return false;
}

// The report lives on this stack frame and is read right after the message, so receivers must
// count in it during the call and not keep the pointer. A null desktop has nothing to save and
// gives true.
bool saveAllModified(tv::View* desktop) {
    SaveAllReport report;
    if (desktop) tv::View::message(desktop, tv::evBroadcast, cmd::SaveIfModified, &report);
    return report.failed == 0;
}

void checkFileTimes(tv::View* target) {
    if (target) tv::View::message(target, tv::evBroadcast, cmd::CheckFileTime, nullptr);
}

}  // namespace editor
