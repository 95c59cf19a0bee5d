/*
 * Turns assembly source text into input for llvm-mca and turns the tool's printed output back into
 * figures and column texts. A caller takes a line range from procedureAround, or one of its own,
 * and gives it to buildMcaInput, which returns the text together with the source line of each
 * instruction. The report's instruction table follows the order of that text, so the n-th row
 * parsed by parseMcaReport belongs to the n-th entry of sourceLines. The functions work on their
 * arguments alone: they keep no state, start no program and touch no file.
 */
#include "asmtools/mca_report.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "asmtools/function_bounds.h"
#include "asmtools/keyword_tables.h"
#include "asmtools/x86_keywords.h"

namespace asmtools {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Changes ASCII letters only, one byte for one byte, so a position in the result is the same
// position in the argument; intelOperands depends on that.
std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && (isBlank(s.back()) || s.back() == '\n')) s.remove_suffix(1);
    return s;
}

// A label at the line's start ("name:"), not a local one.
bool startsWithFunctionLabel(std::string_view s) {
    if (s.empty() || !((s[0] >= 'A' && s[0] <= 'Z') || (s[0] >= 'a' && s[0] <= 'z') || s[0] == '_')) return false;
    const std::size_t colon = s.find(':');
    if (colon == std::string_view::npos) return false;
    for (std::size_t i = 0; i < colon; ++i)
        if (isBlank(s[i])) return false;
    return true;
}

bool hasWord(std::string_view s, std::string_view word) {
    return findKeywordWord(s, word) != std::string_view::npos;
}

bool startsProcedure(std::string_view s) { return startsWithFunctionLabel(s) || hasWord(s, "PROC"); }

// The text before the comment, outside strings.
std::string_view beforeComment(std::string_view s, char delimiter) {
    // Holds the quote character that opened the current string, 0 outside one. The other kind of
    // quote and the delimiter are plain text until it comes again, so in "db ';' ; x" the cut is
    // at the second semicolon.
    char quote = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == delimiter) {
            return s.substr(0, i);
        }
    }
    return s;
}

// Nasm's operand forms in the form of GNU as's Intel syntax.
std::string intelOperands(std::string_view ops) {
    std::string out;
    std::string u = upper(ops);
    std::size_t i = 0;
    while (i < ops.size()) {
        bool replaced = false;
        for (const std::string_view size : {"BYTE", "WORD", "DWORD", "QWORD", "TWORD", "OWORD", "XMMWORD", "YMMWORD", "ZMMWORD"}) {
            if (u.compare(i, size.size(), size) != 0) continue;
            // The size must be a word of its own: the characters on both sides may not be letters
            // or digits, so "WORD" inside "XMMWORD" does not match.
            const bool wordStart = i == 0 || !std::isalnum(static_cast<unsigned char>(u[i - 1]));
            std::size_t j = i + size.size();
            if (!wordStart || (j < u.size() && std::isalnum(static_cast<unsigned char>(u[j])))) continue;
            while (j < u.size() && u[j] == ' ') ++j;
            if (u.compare(j, 3, "PTR") == 0) break;
            // Only a size directly before a bracket gets "ptr". For "qword [rax]", i is 0 and j
            // stops at 6, so "qword" and " ptr " are written and copying goes on at the bracket:
            // "qword ptr [rax]".
            if (j < u.size() && u[j] == '[') {
                out.append(ops.substr(i, size.size()));
                out += " ptr ";
                i = j;
                replaced = true;
            }
            break;
        }
        if (replaced) continue;
        if (u.compare(i, 4, "REL ") == 0 && i > 0 && u[i - 1] == '[') {
            i += 4;
            continue;
        }
        out += ops[i++];
    }
    return out;
}

}  // namespace

LineRange procedureAround(SourceLines lines, std::int32_t cursorLine, const FunctionWords& words, char delimiter) {
    const auto n = static_cast<std::int32_t>(lines.size());
    if (n == 0) return {};
    cursorLine = std::clamp(cursorLine, 0, n - 1);
    // A function the words of FUNCTIONS.INI start (cglobal, EXTN, PROC, declared labels).
    const std::vector<SourceFunction> functions = findFunctions(lines, words, delimiter);
    if (const int k = functionAt(functions, static_cast<std::size_t>(cursorLine)); k >= 0) {
        const SourceFunction& f = functions[static_cast<std::size_t>(k)];
        return {static_cast<std::int32_t>(f.line), static_cast<std::int32_t>(f.lastLine)};
    }
    LineRange r{0, n - 1};
    for (std::int32_t l = cursorLine; l >= 0; --l)
        if (startsProcedure(lines[static_cast<std::size_t>(l)])) {
            r.first = l;
            break;
        }
    for (std::int32_t l = r.first + 1; l < n; ++l) {
        const std::string_view s = lines[static_cast<std::size_t>(l)];
        if (hasWord(s, "ENDP")) {
            r.last = l;
            break;
        }
        if (startsProcedure(s)) {
            r.last = l - 1;
            break;
        }
    }
    return r;
}

McaInput buildMcaInput(SourceLines lines, LineRange range, bool att, char delimiter,
                       const std::vector<std::int32_t>& skip) {
    McaInput in;
    // This header line has no entry in sourceLines, so with Intel syntax the n-th instruction is
    // line n + 1 of the text.
    if (!att) in.text = ".intel_syntax noprefix\n";
    const auto n = static_cast<std::int32_t>(lines.size());
    for (std::int32_t l = std::max(range.first, 0); l <= range.last && l < n; ++l) {
        if (std::find(skip.begin(), skip.end(), l) != skip.end()) continue;
        std::string_view s = trim(beforeComment(lines[static_cast<std::size_t>(l)], att ? '#' : delimiter));
        // A label before the instruction goes.
        if (const std::size_t colon = s.find(':'); colon != std::string_view::npos) {
            const std::string_view head = s.substr(0, colon);
            // A head with a blank, bracket or quote is part of an instruction, as in "mov ax,
            // es:[bx]", and the line stays whole.
            if (!head.empty() && head.find_first_of(" \t[\"'") == std::string_view::npos) s = trim(s.substr(colon + 1));
        }
        if (s.empty()) continue;
        std::size_t end = 0;
        while (end < s.size() && !isBlank(s[end])) ++end;
        const std::string word = upper(s.substr(0, end));
        // Only the first word decides. A word in none of the tables, such as a directive or a
        // macro's name, drops the line before anything is written, which keeps text and
        // sourceLines in step.
        const bool known = findOpcode(word).has_value() || (att ? isAttMnemonic(word) : isX86Mnemonic(word));
        if (!known) continue;
        std::string line(s.substr(0, end));
        const std::string_view ops = trim(s.substr(end));
        if (!ops.empty()) line += " " + (att ? std::string(ops) : intelOperands(ops));
        in.text += line;
        in.text += '\n';
        in.sourceLines.push_back(l);
    }
    return in;
}

std::optional<McaReport> parseMcaReport(std::string_view out) {
    McaReport r;
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at <= out.size();) {
        const std::size_t nl = out.find('\n', at);
        lines.push_back(out.substr(at, nl == std::string_view::npos ? std::string_view::npos : nl - at));
        if (nl == std::string_view::npos) break;
        at = nl + 1;
    }
    long iterations = 0, cycles = 0;
    std::vector<std::string> resources;
    bool table = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view s = lines[i];
        if (s.starts_with("Iterations:")) iterations = std::strtol(std::string(s.substr(11)).c_str(), nullptr, 10);
        else if (s.starts_with("Total Cycles:")) cycles = std::strtol(std::string(s.substr(13)).c_str(), nullptr, 10);
        else if (s.find("Instructions:") != std::string_view::npos && s.starts_with("[1]")) {
            table = true;
            // The table ends at a blank line or at the first row that does not begin with two
            // integers and a third word; rows read so far stay.
            for (std::size_t k = i + 1; k < lines.size() && !trim(lines[k]).empty(); ++k) {
                McaFigures f;
                char rt[32] = {};
                if (std::sscanf(std::string(lines[k]).c_str(), "%d %d %31s", &f.uops, &f.latency, rt) != 3) break;
                f.rthroughput = rt;
                r.instructions.push_back(f);
            }
        } else if (s == "Resources:") {
            for (std::size_t k = i + 1; k < lines.size() && lines[k].starts_with("["); ++k) {
                // A line without a name still adds an empty one, because the place in this list is
                // the column number used for the pressure row.
                const std::size_t dash = lines[k].find("- ");
                resources.emplace_back(dash == std::string_view::npos ? std::string() : std::string(trim(lines[k].substr(dash + 2))));
            }
        } else if (s == "Resource pressure per iteration:" && i + 2 < lines.size()) {
            // One column of 7 characters per resource; "-" for none.
            const std::string_view v = lines[i + 2];
            double best = 0;
            for (std::size_t k = 0; k < resources.size(); ++k) {
                const std::size_t at = k * 7;
                if (at >= v.size()) break;
                const std::string cell(trim(v.substr(at, 7)));
                const double p = cell == "-" ? 0 : std::strtod(cell.c_str(), nullptr);
                // The small margin lets the first of equal resources win, and a row without
                // pressure leaves the name empty.
                if (p > best + 1e-9) {
                    best = p;
                    r.bottleneck = resources[k];
                }
            }
        }
    }
    if (!table) return std::nullopt;
    if (iterations > 0) r.cyclesPerIteration = static_cast<double>(cycles) / static_cast<double>(iterations);
    return r;
}

int mcaErrorLine(std::string_view errors) {
    const std::size_t at = errors.find("<stdin>:");
    if (at == std::string_view::npos) return 0;
    const std::size_t err = errors.find("error:", at);
    if (err == std::string_view::npos) return 0;
    // "<stdin>:" is 8 characters long and atoi stops at the next colon, so "<stdin>:3:5: error:"
    // gives 3.
    return std::atoi(std::string(errors.substr(at + 8, 12)).c_str());
}

std::vector<std::string> parseCpuList(std::string_view help) {
    std::vector<std::string> cpus;
    const std::size_t start = help.find("Available CPUs for this target:");
    if (start == std::string_view::npos) return cpus;
    std::size_t at = help.find('\n', start);
    while (at != std::string_view::npos && at + 1 < help.size()) {
        const std::size_t nl = help.find('\n', at + 1);
        const std::string_view line = help.substr(at + 1, nl == std::string_view::npos ? std::string_view::npos : nl - at - 1);
        at = nl;
        const std::string_view t = trim(line);
        if (t.empty()) {
            if (!cpus.empty()) break;
            continue;
        }
        // The name is what stands before " - "; a line without that separator ends the list.
        const std::size_t dash = t.find(" - ");
        if (dash == std::string_view::npos) break;
        cpus.emplace_back(trim(t.substr(0, dash)));
    }
    return cpus;
}

std::string mcaRowText(const McaFigures& f) {
    char buf[64];
    // The fixed widths add up to 25 characters: 4 + 3 for the latency, 5 + 5 for the throughput, 5
    // + 3 for the uops. The limit of 999 and the cut in %5.5s keep a large value from moving the
    // columns.
    std::snprintf(buf, sizeof buf, " Lat%3d RThr%5.5s uops%3d", std::min(f.latency, 999), f.rthroughput.c_str(),
                  std::min(f.uops, 999));
    return buf;
}

std::string mcaSummaryText(const McaReport& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, " %.2f c/it %s", r.cyclesPerIteration, r.bottleneck.empty() ? "-" : r.bottleneck.c_str());
    return std::string(buf).substr(0, 25);
}

}  // namespace asmtools
