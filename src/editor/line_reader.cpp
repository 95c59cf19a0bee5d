#include "text/utf8.h"
#include "editor/line_reader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "editor/text_types.h"
#include "term/thread_signals.h"
#include "editor/utf8.h"

namespace editor {

namespace {

// Splits one line's text (terminator removed) into pieces of at most the line
// limit, never cutting a UTF-8 sequence. Every piece keeps the line's end.
void appendPieces(LineChain& chain, const char* p, std::size_t n, LineEnd end) {
    while (n > static_cast<std::size_t>(kMaxLineBytes)) {
        std::size_t cut = text::boundaryAtOrBefore(std::string_view(p, n), kMaxLineBytes);
        if (cut == 0) cut = kMaxLineBytes;
        chain.lines.emplace_back(LineRecord::Borrow{}, p, static_cast<std::uint32_t>(cut), end);
        p += cut;
        n -= cut;
    }
    chain.lines.emplace_back(LineRecord::Borrow{}, p, static_cast<std::uint32_t>(n), end);
}

// Reads the first `n` bytes of a large regular file with several threads at
// once: most of the time of one big read goes into the kernel clearing and
// filling fresh pages, which parallel readers share out. True when every
// byte came; the file offset is then left after them. On anything else the
// caller reads the plain way from the start.
bool readInParallel(int fd, char* into, std::size_t n) {
    constexpr std::size_t kMinParallel = 8u << 20;
    const unsigned cores = std::thread::hardware_concurrency();
    if (n < kMinParallel || cores < 2) return false;
    const std::size_t parts = std::min<std::size_t>(std::min(cores, 4u), n / (2u << 20));
    const std::size_t step = (n / parts + 4095) & ~static_cast<std::size_t>(4095);
    std::vector<char> ok(parts, 0);
    std::vector<std::thread> readers;
    try {
        for (std::size_t i = 0; i < parts; ++i) {
            readers.emplace_back([=, &ok] {
                term::blockEndingSignalsInThisThread();
                std::size_t at = i * step;
                const std::size_t end = std::min(n, at + step);
                while (at < end) {
                    const ssize_t got = ::pread(fd, into + at, end - at, static_cast<off_t>(at));
                    if (got < 0 && errno == EINTR) continue;
                    if (got <= 0) return;
                    at += static_cast<std::size_t>(got);
                }
                ok[i] = 1;
            });
        }
    } catch (...) {
        // No thread to be had: the ones started finish, then the plain way.
        for (auto& t : readers) t.join();
        return false;
    }
    for (auto& t : readers) t.join();
    if (std::find(ok.begin(), ok.end(), 0) != ok.end()) return false;
    return ::lseek(fd, static_cast<off_t>(n), SEEK_SET) == static_cast<off_t>(n);
}

}  // namespace

LineChain splitLines(TextBuffer buffer, std::size_t size) {
    LineChain chain;
    chain.buffer = std::move(buffer);
    const char* const base = chain.buffer.get();
    try {
        // A guess from the size, capped at the line limit's worth of records
        // (1 MB), so that long lines waste nothing and short ones need no
        // regrowth.
        chain.lines.reserve(std::min<std::size_t>(size / 32 + 16, static_cast<std::size_t>(kMaxLines.value()) + 16));
    } catch (const std::bad_alloc&) {
        // push_back grows as needed, and reports a real shortage itself.
    }
    try {
        std::size_t pos = 0;
        while (pos < size) {
            const void* lf = std::memchr(base + pos, '\n', size - pos);
            std::size_t end = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - base) : size;
            std::size_t textEnd = end;
            bool crlf = false;
            // One CR before the LF goes, and so does a CR that ends the file.
            if (textEnd > pos && base[textEnd - 1] == '\r') {
                --textEnd;
                crlf = lf != nullptr;
            }
            if (lf) ++(crlf ? chain.crlfLines : chain.lfLines);
            appendPieces(chain, base + pos, textEnd - pos, !lf ? LineEnd::Usual : crlf ? LineEnd::CrLf : LineEnd::Lf);
            if (!lf) {
                pos = size;
                chain.lastEndedWithLf = false;
                break;
            }
            pos = end + 1;
            chain.lastEndedWithLf = true;
        }
        if (chain.lastEndedWithLf || chain.lines.empty()) chain.lines.emplace_back();
    } catch (const std::bad_alloc&) {
        chain.status = ReadStatus::OutOfMemory;
    }
    return chain;
}

LineChain splitLines(std::string_view bytes) {
    TextBuffer buf = allocateTextBuffer(bytes.size());
    if (!buf) {
        LineChain c;
        c.status = ReadStatus::OutOfMemory;
        return c;
    }
    if (!bytes.empty()) std::memcpy(buf.get(), bytes.data(), bytes.size());
    return splitLines(std::move(buf), bytes.size());
}

LineChain readLines(int fd) {
    struct stat st {};
    std::size_t capacity = 0;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        capacity = static_cast<std::size_t>(st.st_size);
    if (capacity < 1024) capacity = 1024;

    TextBuffer buf = allocateTextBuffer(capacity);
    if (!buf) {
        LineChain c;
        c.status = ReadStatus::OutOfMemory;
        return c;
    }
    std::size_t size = 0;
    ReadStatus status = ReadStatus::Ok;
    // pread leaves the offset alone, so a failed try changes nothing.
    if (S_ISREG(st.st_mode) && ::lseek(fd, 0, SEEK_CUR) == 0 && readInParallel(fd, buf.get(), capacity))
        size = capacity;
    for (;;) {
        if (size == capacity) {
            // Full: a small probe tells the end of the file from a file that
            // grew while being read (or is not a regular file), so that a
            // file of exactly the expected size needs no second buffer.
            char probe[4096];
            ssize_t more;
            do more = ::read(fd, probe, sizeof probe);
            while (more < 0 && errno == EINTR);
            if (more < 0) { status = ReadStatus::ReadError; break; }
            if (more == 0) break;
            const std::size_t bigger = capacity * 2;
            TextBuffer next = allocateTextBuffer(bigger);
            if (!next) { status = ReadStatus::OutOfMemory; break; }
            std::memcpy(next.get(), buf.get(), size);
            std::memcpy(next.get() + size, probe, static_cast<std::size_t>(more));
            buf = std::move(next);
            capacity = bigger;
            size += static_cast<std::size_t>(more);
            continue;
        }
        const ssize_t got = ::read(fd, buf.get() + size, capacity - size);
        if (got < 0) {
            if (errno == EINTR) continue;
            status = ReadStatus::ReadError;
            break;
        }
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
    }
    LineChain chain = splitLines(std::move(buf), size);
    if (chain.status == ReadStatus::Ok) chain.status = status;
    return chain;
}

}  // namespace editor
