/*
 * Saves modified texts as files with a three-line header and reads them back. recoveryDirectory
 * and recoveryCopyPath work out where a copy lives, writeRecoveryCopy fills a temporary file and
 * renames it over the old copy, and listRecoveryCopies runs the paths it finds through
 * readRecoveryCopy, dropping those that do not parse. The writer takes ready-made C strings and
 * formats its digits by hand, so its own code allocates nothing. A change to the header has to be
 * made in both the writer and the reader.
 */
#include "editor/recovery_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "editor/text_storage.h"

namespace editor {

namespace {

constexpr char kMagic[] = "ZARN RECOVERY 1\n";
constexpr char kUntitledMagic[] = "ZARN RECOVERY UNTITLED 1\n";

bool makeDir(const std::string& path) { return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST; }

bool writeAll(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        // A signal that interrupts the call before a byte went out is no failure; after a short
        // write the loop sends the rest.
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

std::size_t length(const char* s) {
    std::size_t n = 0;
    while (s[n]) ++n;
    return n;
}

}  // namespace

std::string recoveryDirectory() {
    std::string base;
    // A relative XDG_STATE_HOME counts as unset, and HOME is tried next.
    if (const char* s = std::getenv("XDG_STATE_HOME"); s && *s == '/') {
        base = s;
    } else if (const char* h = std::getenv("HOME"); h && *h) {
        base = std::string(h) + "/.local";
        // mkdir makes one level only, so each missing parent needs a call of its own; a failure
        // here shows when the next level is made.
        makeDir(base);
        base += "/state";
    } else {
        return {};
    }
    if (!makeDir(base)) return {};
    const std::string zarn = base + "/zarn";
    const std::string dir = zarn + "/recovery";
    if (!makeDir(zarn) || !makeDir(dir)) return {};
    ::chmod(dir.c_str(), 0700);
    return dir;
}

std::string recoveryCopyPath(const std::string& directory, const std::string& filePath) {
    // FNV-1a of the path: one copy per file, a name without the path's characters.
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : filePath) {
        h ^= c;
        h *= 1099511628211ull;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name(16, '0');
    // Fills in the 16 hex digits from the right, lowest four bits first. With ".rec" the name has
    // 20 characters, which recoveryCopyPaths relies on.
    for (int i = 15; i >= 0; --i, h >>= 4) name[static_cast<std::size_t>(i)] = kHex[h & 15];
    return directory + "/" + name + ".rec";
}

bool writeRecoveryCopy(const char* copyPath, const char* tempPath, const char* name, bool untitled,
                       const TextStorage& text, std::int64_t now) {
    const int fd = ::open(tempPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    char digits[24];
    std::size_t nd = 0;
    std::uint64_t v = now > 0 ? static_cast<std::uint64_t>(now) : 0;
    do {
        // The digits go in from the end of the buffer backwards: 305 stores 5, 0, 3 and leaves nd
        // at 3, so the number starts at digits + 24 - 3. The loop runs at least once, so a time of
        // 0 still gets a digit.
        digits[sizeof digits - 1 - nd++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v && nd < sizeof digits - 1);
    const bool head = untitled ? writeAll(fd, kUntitledMagic, sizeof kUntitledMagic - 1)
                               : writeAll(fd, kMagic, sizeof kMagic - 1);
    bool ok = head && writeAll(fd, name, length(name)) &&
              writeAll(fd, "\n", 1) && writeAll(fd, digits + sizeof digits - nd, nd) && writeAll(fd, "\n", 1);
    for (std::size_t i = 0; ok && i < text.recordCount(); ++i) {
        const std::string_view line =
            static_cast<std::int32_t>(i) == text.curLine().value() ? text.curText() : text.recordText(i);
        // The newline goes before each line but the first, so the text gains no extra one at its
        // end.
        if (i) ok = writeAll(fd, "\n", 1);
        if (ok) ok = writeAll(fd, line.data(), line.size());
    }
    // The data is forced to disk before the rename, so that a crash does not leave the final name
    // on a file whose contents never arrived.
    if (ok) ok = ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (ok) ok = ::rename(tempPath, copyPath) == 0;
    if (!ok) ::unlink(tempPath);
    return ok;
}

std::optional<RecoveryCopy> readRecoveryCopy(const std::string& copyPath) {
    std::ifstream in(copyPath, std::ios::binary);
    if (!in) return std::nullopt;
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string_view magic(kMagic, sizeof kMagic - 1);
    const std::string_view untitledMagic(kUntitledMagic, sizeof kUntitledMagic - 1);
    const bool untitled = all.compare(0, untitledMagic.size(), untitledMagic) == 0;
    if (untitled) magic = untitledMagic;
    else if (all.compare(0, magic.size(), magic) != 0) return std::nullopt;
    const std::size_t pathEnd = all.find('\n', magic.size());
    if (pathEnd == std::string::npos) return std::nullopt;
    const std::size_t timeEnd = all.find('\n', pathEnd + 1);
    // timeEnd - pathEnd is the number of digits plus one, so 1 to 19 digits are accepted.
    if (timeEnd == std::string::npos || timeEnd == pathEnd + 1 || timeEnd - pathEnd > 20) return std::nullopt;
    RecoveryCopy c;
    c.copyPath = copyPath;
    c.untitled = untitled;
    (untitled ? c.title : c.filePath) = all.substr(magic.size(), pathEnd - magic.size());
    for (std::size_t i = pathEnd + 1; i < timeEnd; ++i) {
        if (all[i] < '0' || all[i] > '9') return std::nullopt;
        c.written = c.written * 10 + (all[i] - '0');
    }
    c.text = all.substr(timeEnd + 1);
    if (untitled ? c.title.empty() : c.filePath.empty()) return std::nullopt;
    return c;
}

std::vector<std::string> recoveryCopyPaths(const std::string& directory) {
    std::vector<std::string> out;
    DIR* d = ::opendir(directory.c_str());
    if (!d) return out;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name.size() == 20 && name.compare(16, 4, ".rec") == 0) out.push_back(directory + "/" + name);
    }
    ::closedir(d);
    return out;
}

std::vector<RecoveryCopy> listRecoveryCopies(const std::string& directory) {
    std::vector<RecoveryCopy> out;
    for (const std::string& path : recoveryCopyPaths(directory))
        if (auto c = readRecoveryCopy(path)) out.push_back(std::move(*c));
    return out;
}

}  // namespace editor
