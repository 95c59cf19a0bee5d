/*
 * Prepares a range of source lines for llvm-mca. It builds the assembler's arguments, reads the
 * nasm listing and the objdump output, and joins them so that each instruction carries its source
 * line. The instruction text comes from the disassembly. The line comes from the listing, matched
 * by offset, section and bytes, or, when there is no listing, from the file and line that objdump
 * printed. Running the programs is left to the caller.
 */
#include "asmtools/mca_assembly.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "text/nasm_listing.h"
#include "text/strings.h"

namespace asmtools {
namespace {

std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Blanks around listing and disassembly fields (a CR of a CR LF line too).
std::string_view trimmed(std::string_view s) { return text::trim(s, " \t\r"); }

bool hasOption(const std::vector<std::string>& options, std::string_view prefix) {
    // A prefix match accepts both "-felf64" and a separate "-f", so a format the user chose in
    // either form keeps the default out.
    return std::any_of(options.begin(), options.end(), [&](const std::string& o) { return o.starts_with(prefix); });
}

// The views point into `text`, which must outlive them. A newline at the very end adds no empty
// line, and a CR stays for `trimmed` to remove.
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t nl = text.find('\n', at);
        lines.push_back(text.substr(at, nl == std::string_view::npos ? std::string_view::npos : nl - at));
        at = nl == std::string_view::npos ? text.size() : nl + 1;
    }
    return lines;
}

// Empty input is not hex, so callers need no separate test before they convert.
bool isHex(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

// The section a line of the listing switches to ("section .text align=16",
// "[SECTION .data]", "segment code"), if it does.
std::optional<std::string> sectionOf(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text[0] == '[') text.remove_prefix(1);
    const std::size_t end = text.find_first_of(" \t");
    if (end == std::string_view::npos) return std::nullopt;
    const std::string word = lowerAscii(text.substr(0, end));
    if (word != "section" && word != "segment") return std::nullopt;
    std::string_view name = trimmed(text.substr(end));
    // For "[SECTION .data]" the name is ".data]" at this point; the bracket ends it as a blank or
    // comment would.
    name = name.substr(0, name.find_first_of(" \t];"));
    if (name.empty()) return std::nullopt;
    return std::string(name);
}

// objdump's operands as llvm-mca's assembler reads them: a branch target
// "33 <f.loop>" becomes 0x33; a comment ("# 1b <x>") goes.
std::string mcaOperands(std::string_view text) {
    if (const std::size_t hash = text.find('#'); hash != std::string_view::npos) text = text.substr(0, hash);
    text = trimmed(text);
    const std::size_t blank = text.find_first_of(" \t");
    if (blank == std::string_view::npos) return std::string(text);
    const std::string_view mnemonic = text.substr(0, blank);
    std::string_view ops = trimmed(text.substr(blank));
    if (const std::size_t lt = ops.find(" <"); lt != std::string_view::npos && ops.back() == '>') {
        const std::string_view target = trimmed(ops.substr(0, lt));
        // objdump prints the target in hex without a prefix; left as "33" it would be read as
        // decimal.
        if (isHex(target)) return std::string(mnemonic) + " 0x" + std::string(target);
    }
    return std::string(mnemonic) + " " + std::string(ops);
}

}  // namespace

// Only the file name counts, not its directory. The suffix tests catch cross tools such as
// "x86_64-linux-gnu-gcc".
McaAssembler::Style assemblerStyle(std::string_view program) {
    const std::string name = lowerAscii(std::filesystem::path(std::string(program)).filename().string());
    if (name.starts_with("nasm")) return McaAssembler::Style::Nasm;
    if (name.starts_with("yasm")) return McaAssembler::Style::Yasm;
    if (name == "gcc" || name == "cc" || name == "clang" || name == "as" || name.starts_with("gcc-") ||
        name.starts_with("clang-") || name.ends_with("-gcc") || name.ends_with("-as"))
        return McaAssembler::Style::Gas;
    return McaAssembler::Style::None;
}

std::vector<std::string> assemblerArguments(const McaAssembler& a, const std::string& source,
                                            const std::string& object, const std::string& listing) {
    // The user's options come first, and the format and debug defaults of nasm and yasm are added
    // only where none of those options begins the same way.
    std::vector<std::string> args = a.options;
    const auto addIncludes = [&] {
        for (const std::string& d : a.includeDirs) {
            if (d.empty()) continue;
            // The closing slash matters to an assembler that simply joins the directory and the
            // file name as text.
            args.push_back("-I" + (d.back() == '/' ? d : d + "/"));
        }
    };
    switch (a.style) {
    case McaAssembler::Style::Nasm:
        if (!hasOption(a.options, "-f")) args.insert(args.end(), {"-f", "elf64"});
        addIncludes();
        // Only nasm is asked for a listing; the other styles ignore `listing` and rely on debug
        // information instead.
        args.insert(args.end(), {"-l", listing, "-o", object, source});
        break;
    case McaAssembler::Style::Yasm:
        if (!hasOption(a.options, "-f")) args.insert(args.end(), {"-f", "elf64"});
        // Without debug information objdump could print no file and line, and `assembledBlock`
        // would have nothing to place the instructions by.
        if (!hasOption(a.options, "-g")) args.insert(args.end(), {"-g", "dwarf2"});
        addIncludes();
        args.insert(args.end(), {"-o", object, source});
        break;
    case McaAssembler::Style::Gas: {
        // An assembler and a compiler driver take different flags; the driver also needs "-c" to
        // stop at the object file and not link.
        const bool as = lowerAscii(std::filesystem::path(a.program).filename().string()).ends_with("as");
        args.push_back(as ? "--gdwarf-2" : "-g");
        addIncludes();
        if (!as) args.push_back("-c");
        args.insert(args.end(), {"-o", object, source});
        break;
    }
    case McaAssembler::Style::None: break;
    }
    return args;
}

std::vector<PlacedCode> readNasmListing(std::string_view listing) {
    std::vector<PlacedCode> placed;
    std::string section = ".text";
    std::int32_t mainLine = -1;  // the last line of the main text
    bool continued = false;      // the bytes of the line before go on in this one
    for (const std::string_view l : linesOf(listing)) {
        const std::optional<text::NasmListingRow> r = text::readNasmListingRow(l);
        if (!r) continue;
        // Rows marked nested keep the line of the last main row, so the code of a macro body
        // counts for the line that invoked it. Listing lines count from 1, the result from 0.
        if (!r->nested) mainLine = static_cast<std::int32_t>(r->line - 1);
        if (const auto s = sectionOf(r->source)) section = *s;
        const bool wasContinued = continued;
        continued = r->continues;
        // A continuation row belongs to an instruction already placed, so only the first part of a
        // long instruction's bytes is kept. That is why `assembledBlock` accepts a prefix as a
        // match.
        if (wasContinued || !r->address || r->bytes.empty() || mainLine < 0) continue;
        placed.push_back({section, *r->address, std::string(r->bytes), mainLine});
    }
    return placed;
}

std::vector<DisassembledInstruction> readObjdump(std::string_view out) {
    std::vector<DisassembledInstruction> code;
    std::string section, file;
    std::int32_t line = -1;
    for (const std::string_view l : linesOf(out)) {
        if (l.starts_with("Disassembly of section ")) {
            // 23 is the length of the heading's fixed text; "Disassembly of section .text:" leaves
            // ".text" once the colon is removed.
            section = std::string(l.substr(23));
            if (!section.empty() && section.back() == ':') section.pop_back();
            // Forgets the last position, so that code without line information does not inherit a
            // line from the section before.
            file.clear();
            line = -1;
            continue;
        }
        // "/path/file.s:12" or "/path/file.s:12 (discriminator 1)"
        if (!l.empty() && l[0] != ' ' && l.find(':') != std::string_view::npos && !l.ends_with(":")) {
            std::string_view t = l.substr(0, l.find(" ("));
            // Searching from the right finds the colon before the line number even when the path
            // contains one.
            const std::size_t colon = t.rfind(':');
            const std::string_view digits = t.substr(colon + 1);
            if (!digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                file = std::string(t.substr(0, colon));
                // The position holds for all instructions that follow, until the next one or a new
                // section. It is stored from 0, so "file.s:12" gives 11.
                line = static_cast<std::int32_t>(std::strtol(std::string(digits).c_str(), nullptr, 10) - 1);
            }
            continue;
        }
        // "  33:\t0f b7 02             \tmovzwl (%rdx),%eax"
        const std::size_t colon = l.find(":\t");
        if (colon == std::string_view::npos) continue;
        const std::string_view address = trimmed(l.substr(0, colon));
        if (!isHex(address)) continue;
        std::string_view rest = l.substr(colon + 2);
        std::string bytes;
        if (const std::size_t tab = rest.find('\t'); tab != std::string_view::npos) {
            // Joins "0f b7 02" to "0FB702", in upper case to compare with the bytes of the
            // listing.
            for (const char c : rest.substr(0, tab))
                if (c != ' ') bytes += c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c;
            // If the field before the tab is not hex, the dump has no byte column; the field is
            // then kept as part of the instruction.
            if (!isHex(bytes)) bytes.clear();
            else rest = rest.substr(tab + 1);
        }
        const std::string_view text = trimmed(rest);
        if (text.empty() || text.starts_with("(bad)")) continue;
        code.push_back({section, std::strtoull(std::string(address).c_str(), nullptr, 16), bytes, mcaOperands(text), file, line});
    }
    return code;
}

McaInput assembledBlock(const std::vector<DisassembledInstruction>& code, const std::vector<PlacedCode>& listing,
                        const std::string& sourceName, LineRange range) {
    // Offsets start again in each section, so one offset can have several entries. The pointers
    // lead into `listing`, which stays unchanged during the call.
    std::multimap<std::uint64_t, const PlacedCode*> byOffset;
    for (const PlacedCode& p : listing) byOffset.emplace(p.offset, &p);
    // Tries the strongest evidence first: same section with agreeing bytes, or with no bytes to
    // compare; then agreeing bytes in another section; then the only entry at that offset. Several
    // entries with no agreement give -1, and the instruction is left out.
    const auto lineOf = [&](const DisassembledInstruction& d) -> std::int32_t {
        const auto [from, to] = byOffset.equal_range(d.offset);
        const PlacedCode* byBytes = nullptr;
        int candidates = 0;
        for (auto it = from; it != to; ++it) {
            const PlacedCode& p = *it->second;
            // Either side may be the shorter one: a listing row "48B80102" agrees with a
            // disassembled "48B8010203040506".
            const bool sameBytes = !p.bytes.empty() && !d.bytes.empty() &&
                                   (d.bytes.starts_with(p.bytes) || p.bytes.starts_with(d.bytes));
            if (p.section == d.section && (sameBytes || d.bytes.empty())) return p.line;
            if (sameBytes && !byBytes) byBytes = &p;
            ++candidates;
        }
        if (byBytes) return byBytes->line;
        return candidates == 1 ? from->second->line : -1;
    };
    const std::string base = std::filesystem::path(sourceName).filename().string();

    McaInput in;
    for (const DisassembledInstruction& d : code) {
        std::int32_t line = -1;
        // When a listing exists it alone decides; an instruction it cannot place does not fall
        // back on the debug line.
        if (!listing.empty()) {
            line = lineOf(d);
        } else if (!d.file.empty() && std::filesystem::path(d.file).filename().string() == base) {
            // Just the file names are compared, as objdump may print a full path where
            // `sourceName` is relative.
            line = d.line;
        }
        if (line < 0 || !range.contains(line)) continue;
        in.text += d.text;
        in.text += '\n';
        // Kept in step with the text: entry k is the source line of the k-th instruction written,
        // in the order of the disassembly.
        in.sourceLines.push_back(line);
    }
    return in;
}

}  // namespace asmtools
