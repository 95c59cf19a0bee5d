/*
 * Turns the text of the pipelining table into one fixed-size record per operation code.
 * readPipelineFile finds the file and hands its bytes to parsePipelineText, which walks the lines
 * with a record counter and gives each variant line it keeps to parseVariantLine. Words that are
 * not recognised become None or NotGiven without an error; only a bad variant count ends the parse
 * with a line number. Messages are returned as text, and showing them is left to the caller.
 */
#include "asmtools/pipeline_table.h"

#include "asmtools/own_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <vector>

namespace asmtools {
namespace {

constexpr std::string_view kBlanks = " \t\r";

std::string_view trimmed(std::string_view s) {
    const auto b = s.find_first_not_of(kBlanks);
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(kBlanks) - b + 1);
}

std::string_view withoutComment(std::string_view line) {
    const auto c = line.find(';');
    return c == std::string_view::npos ? line : line.substr(0, c);
}

// A decimal number of digits only, if it is at most `max`.
std::optional<unsigned> decimal(std::string_view s, unsigned max) {
    if (s.empty()) return std::nullopt;
    unsigned v = 0;
    for (const char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + static_cast<unsigned>(c - '0');
        // Checked after each digit, so v cannot wrap on a long number: with max 255, "2560"
        // already fails at 256.
        if (v > max) return std::nullopt;
    }
    return v;
}

// The leading digits of a field as a byte; more than 255 is taken as 255.
std::optional<std::uint8_t> leadingByte(std::string_view s) {
    std::size_t i = 0;
    unsigned v = 0;
    // Capping at each step keeps v from overflowing: "300x" goes 3, 30, 255 and stops at the x.
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) v = std::min(255u, v * 10 + static_cast<unsigned>(s[i] - '0'));
    if (i == 0) return std::nullopt;
    return static_cast<std::uint8_t>(v);
}

// The index in kWords is cast to the enum, so both must keep the same order: "r16" is at index 2,
// which is R16. "0" and unknown words both give None.
OperandClass operandClassWord(std::string_view w) {
    static constexpr std::array<std::string_view, 12> kWords = {"0", "r8", "r16", "r",  "fr", "m8",
                                                                "m16", "m", "i",   "s", "cl", "1"};
    for (std::size_t k = 0; k < kWords.size(); ++k)
        if (w == kWords[k]) return static_cast<OperandClass>(k);
    return OperandClass::None;
}

PipeField pipeWord(std::string_view w) {
    if (w == "0") return PipeField::Zero;
    if (w == "U") return PipeField::U;
    if (w == "V") return PipeField::V;
    if (w == "F") return PipeField::F;
    return PipeField::NotGiven;
}

PairField pairWord(std::string_view w) {
    if (w == "0") return PairField::Zero;
    if (w == "U") return PairField::U;
    if (w == "V") return PairField::V;
    if (w == "NP") return PairField::NP;
    if (w == "F") return PairField::F;
    return PairField::NotGiven;
}

// The lines are views into `text`, which must outlive them. A closing line end adds no empty line:
// "a\nb\n" gives two lines.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto nl = text.find('\n');
        lines.push_back(text.substr(0, nl));
        if (nl == std::string_view::npos) break;
        text.remove_prefix(nl + 1);
    }
    return lines;
}


}  // namespace

// Missing fields stay empty and take their defaults, and fields after the sixth are ignored. "r,
// i, 1, U" gives R, Imm, 1 cycle and pipe U, with pairing NotGiven and pending kPendingNotGiven.
PipelineVariant parseVariantLine(std::string_view line) {
    std::array<std::string_view, 6> f{};
    for (std::size_t k = 0; k < f.size(); ++k) {
        const auto comma = line.find(',');
        f[k] = trimmed(line.substr(0, comma));
        if (comma == std::string_view::npos) {
            line = {};
            for (++k; k < f.size(); ++k) f[k] = {};
            break;
        }
        line.remove_prefix(comma + 1);
    }
    PipelineVariant v;
    v.first = operandClassWord(f[0]);
    v.second = operandClassWord(f[1]);
    v.cycles = leadingByte(f[2]).value_or(0);
    v.pipe = pipeWord(f[3]);
    v.pairing = pairWord(f[4]);
    v.pending = leadingByte(f[5]).value_or(kPendingNotGiven);
    return v;
}

PipelineParse parsePipelineText(std::string_view text) {
    PipelineParse out;
    const std::vector<std::string_view> lines = splitLines(text);
    std::size_t i = 0;  // next line
    int r = 0;          // records passed so far
    while (i < lines.size() && r < kPipelineRecords) {
        bool header = false;
        // Looks for the next record. The "!" or "-" must be in the first column; other lines are
        // passed over without moving the record counter.
        while (i < lines.size() && r < kPipelineRecords) {
            const std::string_view l = withoutComment(lines[i++]);
            if (l.starts_with('!')) {
                header = true;
                break;
            }
            if (l.starts_with('-')) ++r;  // that operation code has no data
        }
        if (!header || r >= kPipelineRecords) break;
        // `i` is the 0-based index of the count line, so one more is its 1-based number. A header
        // on the last line has no count after it and is reported the same way.
        const int countLine = static_cast<int>(i) + 1;
        const auto count =
            i < lines.size() ? decimal(trimmed(withoutComment(lines[i])), 255) : std::nullopt;
        if (!count) {
            out.errorLine = countLine;
            break;
        }
        ++i;
        PipelineRecord& rec = out.table.records[static_cast<std::size_t>(r++)];
        rec.count = static_cast<std::uint8_t>(std::min<unsigned>(*count, kMaxVariants));
        // The loop runs to the full count, not the capped one, so the search for the next header
        // starts behind the surplus lines: a count of 12 stores 10 variants and skips 2.
        for (unsigned v = 0; v < *count && i < lines.size(); ++v, ++i)
            if (v < kMaxVariants) rec.variants[v] = parseVariantLine(lines[i]);
    }
    out.table.loaded = true;
    return out;
}

std::string pipelineOpenWarning(std::string_view fullName) {
    return "Warning: Could not open " + std::string(fullName) + " !";
}

std::string pipelineLineError(int line) {
    return "Error at line " + std::to_string(line) + " in " + std::string(kPipelineFileName) + "!";
}

PipelineFileResult readPipelineFile(const std::string& dir) {
    PipelineFileResult out;
    const auto found = findOwnFile(dir, kPipelineFileName);
    // Without a match the path is still built, because the warning below names it.
    const std::filesystem::path path = found ? *found : std::filesystem::path(dir) / std::string(kPipelineFileName);
    // Binary mode leaves any "\r" in place; trimmed() drops it as a blank.
    std::ifstream f(path, std::ios::binary);
    if (!found || !f) {
        std::error_code ec;
        const auto full = std::filesystem::absolute(path, ec);
        // When no absolute path can be formed, the warning shows the path as it was given.
        out.message = pipelineOpenWarning((ec ? path : full).lexically_normal().string());
        return out;
    }
    const std::string bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    PipelineParse parsed = parsePipelineText(bytes);
    out.table = parsed.table;
    if (parsed.errorLine) out.message = pipelineLineError(parsed.errorLine);
    return out;
}

}  // namespace asmtools
