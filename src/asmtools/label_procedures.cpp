/*
 * Finds the procedures of a source that has no PROC lines by cutting each line into upper-case
 * words and following the flow of the code from line to line. findLabelProcedures makes two
 * passes: the first collects the names declared as functions, the second opens a procedure at a
 * fitting label and closes it at the next such label, at a section line or at the end. An
 * undeclared label is only a candidate and is dropped at closing if no return was seen. The macro
 * and structure lookups use the same word splitter, whose start offsets let them return a name in
 * its original spelling.
 */
#include "asmtools/label_procedures.h"

#include <algorithm>
#include <optional>
#include <set>

namespace asmtools {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '$' || c == '@' || c == '?';
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// The words of a line up to its comment, as upper-case texts; commas and
// blanks separate them.
struct Words {
    std::vector<std::string> list;
    std::vector<std::size_t> starts;
};

// The two vectors grow together, so starts[k] is the byte offset of list[k] in the untouched line.
// With ";" as delimiter, "f: mov eax, 1 ; x" gives F:, MOV, EAX and 1, starting at 0, 3, 7 and 12.
Words wordsOf(std::string_view s, char delimiter) {
    Words w;
    std::size_t i = 0;
    while (i < s.size() && isBlank(s[i])) ++i;
    if (i < s.size() && s[i] == '#' && delimiter != '#') {
        // "#" at a line start is a comment of GNU as and of the C preprocessor in ".S" files
        const std::string_view rest = s.substr(i + 1);
        if (rest.empty() || rest[0] == ' ' || rest[0] == '\t') return w;
    }
    for (; i < s.size();) {
        const char c = s[i];
        if (c == delimiter || (c == '/' && i + 1 < s.size() && s[i + 1] == '/')) break;
        if (isBlank(c) || c == ',') {
            ++i;
            continue;
        }
        // Strings keep their case, and a delimiter, comma or blank inside them neither ends the
        // line nor splits the word. An unclosed quote takes the rest of the line.
        if (c == '"' || c == '\'') {  // a string is one word
            const std::size_t close = s.find(c, i + 1);
            const std::size_t end = close == std::string_view::npos ? s.size() : close + 1;
            w.list.push_back(std::string(s.substr(i, end - i)));
            w.starts.push_back(i);
            i = end;
            continue;
        }
        std::size_t end = i;
        while (end < s.size() && !isBlank(s[end]) && s[end] != ',' && s[end] != delimiter) ++end;
        w.list.push_back(upper(s.substr(i, end - i)));
        w.starts.push_back(i);
        i = end;
    }
    return w;
}

bool isLocalName(std::string_view name) {
    return name.empty() || name[0] == '.' || name.starts_with("..@") || (name[0] >= '0' && name[0] <= '9');
}

// A label that starts the line: "name:" (the colon may stand alone after it).
// Its name, or empty.
std::string labelOf(std::string_view s, const Words& w) {
    // An indented label is not accepted. This is also why findLabelProcedures can store column 0
    // for every label.
    if (w.list.empty() || w.starts[0] != 0) return {};
    const std::string& first = w.list[0];
    std::size_t colon = first.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    // The word was upper-cased, so the name is cut from the line itself; as the word starts at
    // byte 0, the colon has the same offset in both.
    std::string name(s.substr(0, colon));
    if (!std::all_of(name.begin(), name.end(), isNameChar)) return {};
    return name;
}

// Used in two ways: a label followed by such a word names data even in a code section, and a line
// of data does not change whether code falls into the next label.
bool isDataWord(std::string_view w) {
    static const std::set<std::string_view> kData = {
        "DB", "DW", "DD", "DQ", "DT", "DO", "DY", "DZ", "RESB", "RESW", "RESD", "RESQ", "REST", "RESO", "RESY", "RESZ",
        ".BYTE", ".WORD", ".SHORT", ".LONG", ".INT", ".QUAD", ".OCTA", ".ASCII", ".ASCIZ", ".STRING", ".ZERO",
        ".SKIP", ".SPACE", ".FILL", ".FLOAT", ".DOUBLE", "TIMES", "EQU", "INCBIN", "ISTRUC", "RB", "RW", "RD", "RQ"};
    return kData.count(w) != 0;
}

// Control does not go on to the next line after these words. Conditional jumps and calls are
// absent because the code behind them can still be reached.
bool isJumpWord(std::string_view w) { return w == "JMP" || w == "JMPQ" || w == "JMPL" || w == "UD2"; }

enum class SectionKind { Code, Data };

// The kind of section a section line switches to, if it is one.
std::optional<SectionKind> sectionSwitch(const Words& w) {
    if (w.list.empty()) return std::nullopt;
    const std::string& k = w.list[0];
    // A name with none of these parts counts as code, so a section such as ".init" is searched for
    // procedures.
    const auto kindOfName = [](std::string_view n) {
        const bool data = n.find("DATA") != std::string_view::npos || n.find("BSS") != std::string_view::npos ||
                          n.find("RODATA") != std::string_view::npos || n.find("CONST") != std::string_view::npos;
        return data ? SectionKind::Data : SectionKind::Code;
    };
    if (k == ".TEXT") return SectionKind::Code;
    if (k == ".DATA" || k == ".BSS" || k == ".RODATA") return SectionKind::Data;
    if (k == "SECTION" || k == "SEGMENT" || k == ".SECTION" || k == "[SECTION") {
        if (w.list.size() < 2) return std::nullopt;
        std::string n = w.list[1];
        if (k == "SEGMENT" && n.find("EXECUTABLE") == std::string::npos && w.list.size() > 2) {
            for (std::size_t i = 2; i < w.list.size(); ++i)
                if (w.list[i] == "EXECUTABLE") return SectionKind::Code;
        }
        // An explicit attribute wins over the name: "section .mydata exec" is code although its
        // name contains DATA.
        for (std::size_t i = 2; i < w.list.size(); ++i)
            if (w.list[i] == "EXECUTABLE" || w.list[i] == "EXEC") return SectionKind::Code;
        return kindOfName(n);
    }
    return std::nullopt;
}

}  // namespace

bool isReturnMnemonic(std::string_view w) {
    static const std::set<std::string_view> kReturns = {
        "RET", "RETN", "RETF", "RETQ", "RETL", "RETW", "RETFQ", "RETFL", "RETFW", "IRET", "IRETD", "IRETQ",
        "IRETW", "IRETL", "SYSRET", "SYSRETQ", "SYSRETL", "SYSEXIT", "SYSEXITQ", "SYSEXITL", "RSM", "ERETS", "ERETU"};
    return kReturns.count(w) != 0;
}

std::vector<LabelProcedure> findLabelProcedures(SourceLines lines, char delimiter) {
    // First the names the source declares as functions.
    std::set<std::string> declared;
    // The whole source is read first because a declaration may stand after the label it names. The
    // names are stored in upper case and looked up that way, so case does not matter.
    for (const std::string_view s : lines) {
        const Words w = wordsOf(s, delimiter);
        if (w.list.size() < 2) continue;
        const std::string& k = w.list[0];
        if (k == "GLOBAL" || k == ".GLOBL" || k == ".GLOBAL" || k == "PUBLIC" || k == "EXPORT") {
            for (std::size_t i = 1; i < w.list.size(); ++i) {
                std::string n = w.list[i];
                n = n.substr(0, n.find(':'));  // nasm's "global f:function"
                declared.insert(n);
            }
        } else if (k == ".TYPE" && w.list.size() >= 3 &&
                   (w.list[2] == "@FUNCTION" || w.list[2] == "%FUNCTION" || w.list[2] == "STT_FUNC")) {
            declared.insert(w.list[1]);
        }
    }

    std::vector<LabelProcedure> found;
    SectionKind section = SectionKind::Code;
    bool fallsInto = false;      // the code before the next label goes on into it
    // Points into `found`, whose elements may move on push_back. It is therefore closed before
    // each push and taken anew afterwards.
    LabelProcedure* open = nullptr;
    bool openIsCandidate = false;  // undeclared: kept only if it returns
    std::size_t openIndex = 0;
    const auto close = [&](std::size_t at) {
        if (!open) return;
        open->endLine = at;
        // The open procedure is the last element, so erasing it shifts no other entry.
        if (openIsCandidate && !open->returns) found.erase(found.begin() + static_cast<std::ptrdiff_t>(openIndex));
        open = nullptr;
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view s = lines[i];
        const Words w = wordsOf(s, delimiter);
        if (w.list.empty()) continue;
        if (const auto k = sectionSwitch(w)) {
            close(i);
            section = *k;
            // Code does not run from one section into the next, so the first label here can open a
            // procedure even when undeclared.
            fallsInto = false;
            continue;
        }
        std::size_t first = 0;  // the first word after a label
        const std::string label = labelOf(s, w);
        if (!label.empty()) {
            first = 1;
            const std::string name = upper(label);
            const bool local = isLocalName(label);
            const bool dataLine = w.list.size() > 1 && isDataWord(w.list[1]);
            // A label that code falls into is a part of the function around it.
            if (!local && section == SectionKind::Code && !dataLine) {
                const bool isDeclared = declared.count(name) != 0;
                if (isDeclared || !fallsInto) {
                    close(i);
                    found.push_back({label, i, 0, lines.size(), false});
                    open = &found.back();
                    openIndex = found.size() - 1;
                    openIsCandidate = !isDeclared;
                }
            }
        }
        if (first >= w.list.size()) continue;
        const std::string& word = w.list[first];
        // Directives, preprocessor lines and data leave fallsInto as it was, so an ALIGN between a
        // return and a label does not keep that label from opening a procedure.
        if (word.empty() || word[0] == '.' || word[0] == '%' || isDataWord(word) || word == "ALIGN" ||
            word == "GLOBAL" || word == "EXTERN" || word == "DEFAULT" || word == "BITS" || word == "TIMES")
            continue;
        // An instruction (or a macro used as one).
        if (isReturnMnemonic(word)) {
            if (open) open->returns = true;
            fallsInto = false;
        } else if (isJumpWord(word)) {
            fallsInto = false;
        } else {
            fallsInto = true;
        }
    }
    // No label follows the last procedure, so the end of the source closes it and settles whether
    // a candidate stays.
    close(lines.size());
    return found;
}

std::string modernMacroName(std::string_view line) {
    const Words w = wordsOf(line, ';');
    if (w.list.size() < 2) return {};
    const std::string& k = w.list[0];
    if (k != "%MACRO" && k != "%IMACRO" && k != "%RMACRO" && k != "%IRMACRO" && k != ".MACRO" && k != "MACRO")
        return {};
    // The keyword was matched in upper case, but the name is read from the line at its offset to
    // keep its spelling.
    const std::size_t at = w.starts[1];
    std::size_t end = at;
    while (end < line.size() && !isBlank(line[end]) && line[end] != ',' && line[end] != '{') ++end;
    return std::string(line.substr(at, end - at));
}

std::string modernStrucName(std::string_view line) {
    const Words w = wordsOf(line, ';');
    if (w.list.size() < 2 || w.list[0] != "STRUC") return {};
    const std::size_t at = w.starts[1];
    std::size_t end = at;
    while (end < line.size() && !isBlank(line[end]) && line[end] != ',') ++end;
    return std::string(line.substr(at, end - at));
}

}  // namespace asmtools
