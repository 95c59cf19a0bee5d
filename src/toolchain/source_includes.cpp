/*
 * Collects the files a source depends on by reading its text, without running a tool. scanIncludes
 * keeps a stack of files still to read and a set of paths already met, asks includedName about
 * each line, and adds each existing file a name may stand for. An include it cannot settle clears
 * `complete` but the scan goes on, so `files` can be a partial list. Only passing the file limit
 * ends the scan early.
 */
#include "toolchain/source_includes.h"

#include <cctype>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "toolchain/build_text.h"

namespace fs = std::filesystem;

namespace toolchain {

namespace {

constexpr std::size_t kMaxFiles = 256;
constexpr std::size_t kLineMax = 4096;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view skipBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    return s;
}

// The first word of `s` and what follows it.
std::pair<std::string_view, std::string_view> firstWord(std::string_view s) {
    s = skipBlanks(s);
    // A quote also ends the word, so "include'a.inc'" gives "include" and "'a.inc'".
    std::size_t n = 0;
    while (n < s.size() && !isBlank(s[n]) && s[n] != '"' && s[n] != '\'' && s[n] != '<' && s[n] != '`') ++n;
    return {s.substr(0, n), s.substr(n)};
}

// The quoted name at the start of `s` ("", '', `` or <>, which sets
// `angle`); nothing when `s` does not start with a quote or the quote is
// not closed.
std::optional<std::string> quotedName(std::string_view s, bool& angle) {
    s = skipBlanks(s);
    if (s.empty()) return std::nullopt;
    const char open = s.front();
    const char close = open == '<' ? '>' : open;
    if (open != '"' && open != '\'' && open != '`' && open != '<') return std::nullopt;
    const std::size_t end = s.find(close, 1);
    if (end == std::string_view::npos) return std::nullopt;
    angle = open == '<';
    // An empty pair of quotes gives an empty name, which scanIncludes treats as one it cannot
    // read.
    return std::string(s.substr(1, end - 1));
}

// The name after an include word: a quoted name, else an empty name (the
// tool works it out: a macro, an environment variable).
IncludedName nameAfter(std::string_view rest, bool binary) {
    bool angle = false;
    auto q = quotedName(rest, angle);
    // `angle` is dropped here: an assembler's <name> is looked for like any other name and must be
    // found. A '%' leaves the name empty, as the tool would replace that part.
    if (!q || q->find('%') != std::string::npos) return {};
    return {*q, false, binary};
}

}  // namespace

std::optional<IncludedName> includedName(std::string_view line, bool cSource) {
    line = skipBlanks(line);
    if (!line.empty() && line.front() == '#') {
        auto [word, rest] = firstWord(line.substr(1));
        if (word != "include") return std::nullopt;
        bool angle = false;
        auto q = quotedName(rest, angle);
        // In a GNU as source "# include ..." may be a comment.
        if (!q) return cSource ? std::optional<IncludedName>(IncludedName{}) : std::nullopt;
        return IncludedName{*q, angle, false};
    }
    if (cSource) return std::nullopt;
    auto [word, rest] = firstWord(line);
    const std::string w = upperAscii(word);
    if (w == "%INCLUDE" || w == "INCLUDE" || w == ".INCLUDE") return nameAfter(rest, false);
    if (w == "INCBIN" || w == ".INCBIN") return nameAfter(rest, true);
    // fasm's "file 'data.bin'" and a data label before a binary include:
    // "table: incbin 'x'", "table file 'x'". Only a quoted name makes them
    // include lines: "file" is a common label.
    std::string_view data = rest;
    // In "table: incbin 'x'" the first word is "table:", the second "incbin", and `data` becomes
    // what follows it. For "file 'data.bin'" `data` already starts at the quoted name.
    if (w != "FILE") {
        auto [second, after] = firstWord(rest);
        const std::string d = upperAscii(second);
        if (d != "INCBIN" && d != ".INCBIN" && d != "FILE") return std::nullopt;
        data = after;
    }
    bool angle = false;
    auto q = quotedName(data, angle);
    if (!q || angle) return std::nullopt;
    if (q->find('%') != std::string::npos) return IncludedName{};
    return IncludedName{*q, false, true};
}

SourceIncludes scanIncludes(const std::string& source, const std::vector<std::string>& includeDirs, bool cSource) {
    SourceIncludes out;
    const fs::path sourceDir = fs::path(source).parent_path();
    // Starts with the source itself, so files that include each other are read once and the loop
    // ends.
    std::set<std::string> seen{source};
    std::vector<std::string> pending{source};
    while (!pending.empty()) {
        const std::string file = pending.back();
        pending.pop_back();
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            out.complete = false;
            continue;
        }
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const fs::path fileDir = fs::path(file).parent_path();
        bool full = false;
        forEachLine(text, [&](std::string_view line) {
            // Returning leaves only this line's call, so the flag is needed to skip the rest of
            // the text.
            if (full) return;
            const auto inc = includedName(line.substr(0, kLineMax), cSource);
            if (!inc) return;
            if (inc->name.empty()) {
                out.complete = false;
                return;
            }
            std::vector<fs::path> candidates;
            const fs::path name(inc->name);
            if (name.is_absolute()) {
                candidates.push_back(name);
            } else {
                // A C <name> skips these two directories and is looked for in `includeDirs` alone.
                if (!inc->system) candidates.insert(candidates.end(), {fileDir / name, sourceDir / name});
                for (const std::string& d : includeDirs) candidates.push_back(fs::path(d) / name);
            }
            bool found = false;
            for (const fs::path& c : candidates) {
                std::error_code ec;
                if (!fs::is_regular_file(c, ec)) continue;
                // Set before the duplicate test, since a name met earlier is still found;
                // otherwise a second include of the same file would clear `complete`.
                found = true;
                const std::string path = c.lexically_normal().string();
                if (!seen.insert(path).second) continue;
                // `seen` includes the source, so at most 255 included files are listed; the next
                // one ends the scan.
                if (seen.size() > kMaxFiles) {
                    out.complete = false;
                    full = true;
                    return;
                }
                out.files.push_back(path);
                if (!inc->binary) pending.push_back(path);
            }
            if (!found && !inc->system) out.complete = false;
        });
        if (full) return out;
    }
    return out;
}

bool isIncludeFileName(std::string_view name, bool cHeaders) {
    const std::size_t slash = name.rfind('/'), dot = name.rfind('.');
    // A dot before the last slash belongs to a directory: "lib.inc/readme" has the dot at 3 and
    // the slash at 7, so it has no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return false;
    std::string ext(name.substr(dot));
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".inc" || ext == ".ash" || ext == ".mac" || (cHeaders && ext == ".h");
}

}  // namespace toolchain
