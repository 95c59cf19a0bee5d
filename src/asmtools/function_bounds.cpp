/*
 * Finds the functions in assembler source by looking at the words of each line, and tells which
 * line owns the local labels used there. findFunctions first collects the names declared as
 * functions anywhere in the text, then makes one pass that opens a function at a PROC line, a
 * label or a defining macro, and closes it at the next start, a section switch, ENDP, the end of a
 * macro body or the end of the text. While a function is open, its instructions update a small
 * state from which its ending is worked out on closing. Macro bodies are read with a state of
 * their own, the outer one waiting on a stack.
 */
#include "asmtools/function_bounds.h"

#include "asmtools/keyword_tables.h"
#include "asmtools/source_words.h"
#include "asmtools/x86_keywords.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>

namespace asmtools {
namespace {

bool isNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '$' || c == '@' || c == '?' || c == '%';
}

// The name written from byte `at`: name characters up to a blank, comma,
// colon or parenthesis.
std::string nameAt(std::string_view s, std::size_t at) {
    std::size_t end = at;
    while (end < s.size() && isNameChar(s[end])) ++end;
    return std::string(s.substr(at, end - at));
}

// Local labels never start a function: dot names, nasm's "%%" macro labels and numeric labels such
// as "1". An empty name counts as local too, so callers that test this first cannot open a
// function with no name.
bool isLocalName(std::string_view name) {
    return name.empty() || name[0] == '.' || name.starts_with("..@") || name.starts_with("%%") ||
           (name[0] >= '0' && name[0] <= '9');
}

// "WORD(name)" or "WORD(name):" with WORD in `list`: the name inside, as
// written, and where it starts.
struct CallForm {
    std::string name;
    // Byte offset in the source line, not in the word; findFunctions passes it on as the
    // function's column.
    std::size_t at = 0;
};
std::optional<CallForm> callForm(std::string_view s, const Words& w, std::size_t k, const std::vector<std::string>& list) {
    if (k >= w.list.size()) return std::nullopt;
    const std::string& word = w.list[k];
    const std::size_t open = word.find('(');
    if (open == std::string::npos || open == 0 || !FunctionWords::has(list, std::string_view(word).substr(0, open)))
        return std::nullopt;
    // For "ENTRY(memcpy)" at the start of a line, `open` is 5 and the name starts at byte 6. The
    // name is read from the line rather than from the word, which keeps its spelling and allows
    // blanks after the parenthesis.
    std::size_t at = w.starts[k] + open + 1;
    while (at < s.size() && s[at] == ' ') ++at;
    CallForm f{nameAt(s, at), at};
    if (f.name.empty()) return std::nullopt;
    return f;
}

// A label that starts the line ("name:", indented or not): its name as
// written, or empty.
std::string labelOf(std::string_view s, const Words& w) {
    if (w.list.empty()) return {};
    const std::string& first = w.list[0];
    const std::size_t colon = first.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    // "name:" alone, or "name:" glued to what follows ("1:\tret")
    std::string name(s.substr(w.starts[0], colon));
    // The check turns away words that merely contain a colon, such as an operand with brackets or
    // quotes before it.
    if (!std::all_of(name.begin(), name.end(), isNameChar)) return {};
    return name;
}

// Used to tell a label on data ("tbl: dd 1") from a label on code: findFunctions opens no function
// for the former, even in a code section.
bool isDataWord(std::string_view w) {
    static const std::set<std::string_view> kData = {
        "DB", "DW", "DD", "DQ", "DT", "DO", "DY", "DZ", "RESB", "RESW", "RESD", "RESQ", "REST", "RESO", "RESY", "RESZ",
        ".BYTE", ".WORD", ".SHORT", ".LONG", ".INT", ".QUAD", ".OCTA", ".ASCII", ".ASCIZ", ".STRING", ".ZERO",
        ".SKIP", ".SPACE", ".FILL", ".FLOAT", ".DOUBLE", "TIMES", "EQU", "INCBIN", "ISTRUC", "RB", "RW", "RD", "RQ"};
    return kData.count(w) != 0;
}

// Lines starting with such a word are passed over by findFunctions: they do not count as
// instructions and leave unchanged whether code falls into the next label. An empty word belongs
// here, which also guards the w[0] tests.
bool isNotAnInstruction(std::string_view w) {
    static const std::set<std::string_view> kWords = {"ALIGN", "ALIGNZ", "GLOBAL", "EXTERN", "DEFAULT", "BITS",
                                                      "TIMES", "SECTION", "SEGMENT", "CPU", "USE64", "USE32",
                                                      "USE16", "PUBLIC", "EXTRN", "ASSUME", "END", "ENDS"};
    return w.empty() || w[0] == '.' || w[0] == '%' || w[0] == '[' || isDataWord(w) || kWords.count(w) != 0;
}

// Words after which execution does not run on to the next line. Conditional jumps are left out on
// purpose of the rule: the code after them is still reached, so a label there belongs to the same
// function.
bool isJumpWord(std::string_view w) {
    return w == "JMP" || w == "JMPQ" || w == "JMPL" || w == "JMPW" || w == "LJMP" || w == "LJMPL" || w == "LJMPQ" ||
           w == "UD2" || w == "HLT" || w == "JMPF";
}

// A word the assembler knows as an instruction; anything else in the place
// of one is a macro, whose code may well return.
bool isMnemonic(std::string_view w) {
    return findOpcode(w).has_value() || isX86Mnemonic(w) || isAttMnemonic(w);
}

// Labels start functions only in Code; PROC lines and defining macros are accepted in either kind.
enum class SectionKind { Code, Data };

// The kind of section a section line switches to, if it is one.
std::optional<SectionKind> sectionSwitch(const Words& w) {
    if (w.list.empty()) return std::nullopt;
    const std::string& k = w.list[0];
    const auto kindOfName = [](std::string_view n) {
        const bool data = n.find("DATA") != std::string_view::npos || n.find("BSS") != std::string_view::npos ||
                          n.find("RODATA") != std::string_view::npos || n.find("CONST") != std::string_view::npos;
        return data ? SectionKind::Data : SectionKind::Code;
    };
    if (k == ".TEXT") return SectionKind::Code;
    if (k == ".DATA" || k == ".BSS" || k == ".RODATA") return SectionKind::Data;
    if (k == "SECTION" || k == "SEGMENT" || k == ".SECTION" || k == "[SECTION") {
        if (w.list.size() < 2) return std::nullopt;
        // An explicit executable flag outweighs the name, so a section called ".mydata" with EXEC
        // is code. The search starts at the third word because the second is the section's name.
        for (std::size_t i = 2; i < w.list.size(); ++i)
            if (w.list[i] == "EXECUTABLE" || w.list[i] == "EXEC") return SectionKind::Code;
        // A name with none of the data markers counts as code, so custom sections such as ".init"
        // are searched for functions.
        return kindOfName(w.list[1]);
    }
    return std::nullopt;
}

bool startsMacroBody(const Words& w) {
    if (w.list.empty()) return false;
    const std::string& k = w.list[0];
    return k == "%MACRO" || k == "%IMACRO" || k == "%RMACRO" || k == "%IRMACRO" || k == ".MACRO";
}

bool endsMacroBody(const Words& w) {
    return !w.list.empty() && (w.list[0] == "%ENDMACRO" || w.list[0] == "%ENDM" || w.list[0] == ".ENDM" ||
                               w.list[0] == ".ENDMACRO");
}

// The position of `keyword` as a word of the code before the comment.
std::size_t keywordWord(const Words& w, std::string_view keyword) {
    for (std::size_t k = 0; k < w.list.size(); ++k)
        if (w.list[k] == keyword) return k;
    return std::string::npos;
}

// The PROC line's name: the word after the keyword when it comes first,
// else the word before it.
std::optional<CallForm> procName(std::string_view s, const Words& w, const FunctionWords& words) {
    for (std::size_t k = 0; k < w.list.size(); ++k) {
        if (!FunctionWords::has(words.proc, w.list[k])) continue;
        // "PROC name" has the keyword at 0 and takes word 1; "name PROC" has it at 1 and takes
        // word 0. A lone PROC gives n = 1 with one word, which the next check rejects.
        const std::size_t n = k == 0 ? 1 : k - 1;
        if (n >= w.list.size()) return std::nullopt;
        std::string name(s.substr(w.starts[n], w.list[n].size()));
        if (k > 0 && !name.empty() && name.back() == ':') name.pop_back();
        if (name.empty()) return std::nullopt;
        return CallForm{name, w.starts[n]};
    }
    return std::nullopt;
}

// The function a DEFINE macro starts ("cglobal name, ..."), or a local
// label it defines (".main"): the argument as written, and where.
std::optional<CallForm> defineArgument(std::string_view s, const Words& w, std::size_t k, const FunctionWords& words) {
    // The name may be a local one such as ".main"; callers that start functions or change owners
    // must test isLocalName themselves.
    if (k + 1 >= w.list.size() || !FunctionWords::has(words.define, w.list[k])) return std::nullopt;
    CallForm f{nameAt(s, w.starts[k + 1]), w.starts[k + 1]};
    if (f.name.empty()) return std::nullopt;
    return f;
}

// The number a `mov` puts into eax/rax/al, as a name or decimal/hex text.
std::optional<std::string> accumulatorLoad(const Words& w, std::size_t k) {
    if (k + 2 >= w.list.size()) return std::nullopt;
    const std::string& m = w.list[k];
    if (m != "MOV" && m != "MOVL" && m != "MOVQ" && m != "MOVB" && m != "MOVW") return std::nullopt;
    const std::string& a = w.list[k + 1];
    const std::string& b = w.list[k + 2];
    const auto isAcc = [](std::string_view r) {
        if (!r.empty() && r[0] == '%') r.remove_prefix(1);
        return r == "EAX" || r == "RAX" || r == "AL" || r == "AX";
    };
    // Intel order has the target first. Refusing a second operand that starts with "%" keeps
    // AT&T's "movl %eax, %ebx", which reads from eax, from being taken for a load; "[" rules out a
    // memory operand.
    if (isAcc(a) && !b.empty() && b[0] != '%' && b[0] != '[') return b;                      // Intel
    // AT&T order has the target last: "movl $60, %eax" gives "60", the "$" cut off so that
    // isExitCall can read the number.
    if (isAcc(b) && a.size() > 1 && a[0] == '$') return a.substr(1);                             // AT&T
    return std::nullopt;
}

bool isSystemCall(const Words& w, std::size_t k) {
    const std::string& m = w.list[k];
    if (m == "SYSCALL" || m == "SYSENTER") return true;
    if (m != "INT" || k + 1 >= w.list.size()) return false;
    const std::string& n = w.list[k + 1];
    return n == "0X80" || n == "$0X80" || n == "80H" || n == "128" || n == "$128";
}

// System calls that never come back: exit, exit_group, rt_sigreturn
// (x86-64); exit, exit_group, sigreturn, rt_sigreturn (i386).
bool isExitCall(const std::string& number, bool int80) {
    // Symbolic numbers are recognised by their text, so "__NR_EXIT_GROUP" matches without its
    // value being known.
    if (number.find("EXIT") != std::string::npos || number.find("SIGRETURN") != std::string::npos) return true;
    const long v = std::strtol(number.c_str(), nullptr, 0);
    const bool hexH = !number.empty() && number.back() == 'H';
    // "60" and "0X3C" are read with base 0. "3CH" would stop at 3 that way, so the suffix is
    // removed and "3C" read as hex, giving 60. Any other name, or an empty text, yields 0, which
    // is in neither list of exit calls.
    const long value = hexH ? std::strtol(number.substr(0, number.size() - 1).c_str(), nullptr, 16) : v;
    if (int80) return value == 1 || value == 252 || value == 119 || value == 173;
    return value == 60 || value == 231 || value == 15;
}

// What the latest counted instruction was. Macro also stands for "the code may go on elsewhere",
// as at a conditional's other branch or the end of a macro body.
enum class LastKind : std::uint8_t { None, Other, Jump, Exit, Macro };

// A function being read, and what its code did so far.
struct OpenFunction {
    // An index into `found` and `dropped`, not a pointer, because both vectors may move their
    // elements as they grow.
    std::size_t index = 0;
    bool candidate = false;    // an undeclared label: kept only if it returns
    // Once set it stays set: a return anywhere in the function decides its ending, whatever code
    // follows.
    bool returns = false;
    std::size_t instructions = 0;
    LastKind last = LastKind::None;
    std::string accumulator;   // the last number put into eax
    bool intoNext = false;     // its code goes on into the next function's label
};

// The order of the tests matters. A jump followed by NOP padding, or an exit call, still lets
// findFunctions set intoNext at the next declared label, so Jump and Exit must be tested before
// it. A label with no instructions is an Alias: of "a:" and "b:" on successive lines before a RET,
// both declared, a becomes Alias and b Return.
FunctionEnding endingOf(const OpenFunction& f) {
    if (f.returns) return FunctionEnding::Return;
    if (f.instructions == 0) return FunctionEnding::Alias;
    if (f.last == LastKind::Jump) return FunctionEnding::Jump;
    if (f.last == LastKind::Exit) return FunctionEnding::Exit;
    if (f.intoNext) return FunctionEnding::Alias;
    if (f.last == LastKind::Macro) return FunctionEnding::Macro;
    return FunctionEnding::Open;
}

// The names the source declares as functions: GLOBAL and TYPE lines.
std::set<std::string> declaredNames(SourceLines lines, const FunctionWords& words, char delimiter) {
    std::set<std::string> declared;
    for (const std::string_view s : lines) {
        const Words w = wordsOf(s, delimiter);
        if (w.list.empty()) continue;
        if (const auto f = callForm(s, w, 0, words.global)) {
            // The set holds upper-case names, the form in which findFunctions looks labels up;
            // callForm returns the name as written, so it is converted here.
            declared.insert(upperAscii(f->name));
            continue;
        }
        if (w.list.size() < 2) continue;
        const std::string& k = w.list[0];
        if (FunctionWords::has(words.global, k)) {
            for (std::size_t i = 1; i < w.list.size(); ++i) {
                std::string n = w.list[i];
                n = n.substr(0, n.find(':'));  // nasm's "global f:function"
                declared.insert(n);
            }
        } else if (FunctionWords::has(words.type, k) && w.list.size() >= 3) {
            const std::string& t = w.list[2];
            // The spellings of the function type that different assemblers and targets accept, as
            // in ".type f, @function". Symbols of other types, such as objects, are not added.
            if (t == "@FUNCTION" || t == "%FUNCTION" || t == "STT_FUNC" || t == "\"FUNCTION\"" || t == "#FUNCTION")
                declared.insert(w.list[1]);
        }
    }
    return declared;
}

}  // namespace

bool isReturnMnemonic(std::string_view w) {
    static const std::set<std::string_view> kReturns = {
        "RET", "RETN", "RETF", "RETQ", "RETL", "RETW", "RETFQ", "RETFL", "RETFW", "IRET", "IRETD", "IRETQ",
        "IRETW", "IRETL", "SYSRET", "SYSRETQ", "SYSRETL", "SYSEXIT", "SYSEXITQ", "SYSEXITL", "RSM", "ERETS", "ERETU",
        "REP_RET"};  // x86inc's return macro
    return kReturns.count(w) != 0;
}

std::vector<SourceFunction> findFunctions(SourceLines lines, const FunctionWords& words, char delimiter) {
    const std::set<std::string> declared = declaredNames(lines, words, delimiter);

    std::vector<SourceFunction> found;
    // Runs parallel to `found`. Candidates are only marked here and removed at the end, since
    // removing them at once would shift the indexes held by functions still open in `outside`.
    std::vector<bool> dropped;
    // The state outside a macro body, kept while its body is read.
    struct Reading {
        SectionKind section = SectionKind::Code;
        // True when execution can reach the next line from the code before it. An undeclared label
        // met in that state is a jump target inside the function, not a new start.
        bool fallsInto = false;
        std::optional<OpenFunction> open;
    };
    Reading now;
    std::vector<Reading> outside;

    // Does nothing when no function is open, so each place that may end one can call it freely.
    // `lastLine` is zero-based and inclusive.
    const auto close = [&](std::size_t lastLine) {
        if (!now.open) return;
        SourceFunction& f = found[now.open->index];
        // When a second function starts on the line of the first, the first is closed at the line
        // before, which lies ahead of its own start; the maximum keeps its range at one line.
        f.lastLine = std::max(f.line, lastLine);
        f.ending = endingOf(*now.open);
        if (now.open->candidate && !now.open->returns) dropped[now.open->index] = true;
        now.open.reset();
    };
    const auto openAt = [&](std::size_t i, std::string name, std::size_t column, FunctionStart start, bool candidate) {
        // The same function started again in another branch of a conditional
        // ("%if ARCH_X86_32 / cglobal f, ... / %else / cglobal f, ...") goes on.
        if (now.open && found[now.open->index].name == name) return;
        // A declared label that code goes on into is the next function's other name.
        if (now.open && now.fallsInto && start == FunctionStart::Label && !candidate) now.open->intoNext = true;
        close(i == 0 ? 0 : i - 1);
        // The last line and the ending are provisional; close() overwrites both.
        found.push_back({std::move(name), i, column, lines.size() - 1, start, false, FunctionEnding::Open});
        dropped.push_back(false);
        now.open = OpenFunction{};
        now.open->index = found.size() - 1;
        now.open->candidate = candidate;
    };
    const auto openIsProc = [&] { return now.open && found[now.open->index].start == FunctionStart::Proc; };

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view s = lines[i];
        const Words w = wordsOf(s, delimiter);
        if (w.list.empty()) continue;
        if (startsMacroBody(w)) {
            outside.push_back(std::move(now));
            // The body starts with the section of the text around it but with no open function, so
            // its labels and returns do not touch the function the macro is written in.
            now = Reading{outside.back().section, false, std::nullopt};
            continue;
        }
        if (endsMacroBody(w)) {
            // Where the macro is used, the code after it may finish the function.
            if (now.open) now.open->last = LastKind::Macro;
            close(i);
            // An end line with no matching start finds the stack empty, and reading goes on with
            // the present state.
            if (!outside.empty()) {
                now = std::move(outside.back());
                outside.pop_back();
            }
            continue;
        }
        if (w.list[0].starts_with("%ELIF") || w.list[0] == "%ELSE" || w.list[0] == ".ELSE" ||
            w.list[0].starts_with(".ELSEIF")) {
            // The other branch of a conditional: the code of this one may go on after its end.
            if (now.open) now.open->last = LastKind::Macro;
            continue;
        }
        if (const auto k = sectionSwitch(w)) {
            // The function ends on the line before the switch, which is not part of it.
            close(i == 0 ? 0 : i - 1);
            now.section = *k;
            now.fallsInto = false;
            continue;
        }
        // Unlike a section line, the ENDP line is part of the function, so it is closed at i.
        // While a PROC is open, neither labels, defining macros nor another PROC line start a
        // function.
        if (openIsProc() && keywordWord(w, "ENDP") != std::string::npos) {
            found[now.open->index].hasEndp = true;
            close(i);
            now.fallsInto = false;
            continue;
        }
        if (!openIsProc()) {
            if (const auto p = procName(s, w, words)) {
                openAt(i, p->name, p->at, FunctionStart::Proc, false);
                // The code below a PROC line is reached from it, so an undeclared label directly
                // after it stays inside the procedure's code.
                now.fallsInto = true;
                continue;
            }
        }

        std::size_t first = 0;  // the first word after a label
        if (const auto e = callForm(s, w, 0, words.label)) {
            first = 1;
            if (now.section == SectionKind::Code && !openIsProc())
                openAt(i, e->name, e->at, FunctionStart::Label, false);
        } else if (const std::string label = labelOf(s, w); !label.empty()) {
            first = 1;
            const bool dataLine = w.list.size() > 1 && isDataWord(w.list[1]);
            if (!isLocalName(label) && now.section == SectionKind::Code && !dataLine && !openIsProc()) {
                const bool isDeclared = declared.count(upperAscii(label)) != 0;
                // A label that code falls into is a part of the function around it.
                if (isDeclared || !now.fallsInto)
                    openAt(i, label, w.starts[0], FunctionStart::Label, !isDeclared);
            }
        }
        const std::string word = first < w.list.size() ? w.list[first] : std::string();
        if (word.empty()) continue;
        if (const auto d = defineArgument(s, w, first, words)) {
            if (!isLocalName(d->name) && !openIsProc()) {
                openAt(i, d->name, d->at, FunctionStart::Macro, false);
                now.fallsInto = true;
            }
            continue;
        }
        // Declarations may stand between instructions; skipping them here keeps them from being
        // counted as macros and from changing fallsInto.
        if (FunctionWords::has(words.external, word) || FunctionWords::has(words.global, word) ||
            FunctionWords::has(words.type, word) || callForm(s, w, first, words.global) || isNotAnInstruction(word))
            continue;
        // An instruction, or a macro used as one.
        if (now.open) {
            OpenFunction& f = *now.open;
            // Filler after a final jump is not counted, so "jmp memcpy", "int3", "int3" still ends
            // as Jump. After anything else, NOP and INT3 are ordinary instructions.
            const bool padding = (word == "NOP" || word == "INT3") && f.last == LastKind::Jump;
            if (!padding) {
                ++f.instructions;
                if (isReturnMnemonic(word)) {
                    f.returns = true;
                    f.last = LastKind::Other;
                } else if (isJumpWord(word)) {
                    f.last = LastKind::Jump;
                } else if (isSystemCall(w, first)) {
                    // Only an exit call ends the function; after other system calls the code goes
                    // on. The INT form has its own numbers: 1 is an exit with INT 80h, 60 with
                    // SYSCALL.
                    f.last = isExitCall(f.accumulator, word == "INT") ? LastKind::Exit : LastKind::Other;
                } else if (!isMnemonic(word)) {
                    f.last = LastKind::Macro;
                } else {
                    f.last = LastKind::Other;
                    if (const auto n = accumulatorLoad(w, first)) f.accumulator = *n;
                    else if (word == "XOR" || word == "XORL") f.accumulator.assign(1, '0');
                }
            }
        }
        // Kept up to date even with no function open, since it decides whether the next undeclared
        // label may start one.
        now.fallsInto = !(isReturnMnemonic(word) || isJumpWord(word));
    }
    close(lines.empty() ? 0 : lines.size() - 1);
    // A macro body with no end line leaves outer states on the stack; their functions are open too
    // and must get an ending and a last line.
    while (!outside.empty()) {
        now = std::move(outside.back());
        outside.pop_back();
        close(lines.empty() ? 0 : lines.size() - 1);
    }
    std::vector<SourceFunction> kept;
    // Keeps the order in which functions start, which functionAt relies on.
    for (std::size_t k = 0; k < found.size(); ++k)
        if (!dropped[k]) kept.push_back(std::move(found[k]));
    return kept;
}

// The search goes through to the end so that the last match wins. A function in a macro body
// written inside another function starts later than the outer one, so the inner is returned; -1
// means the line is in none.
int functionAt(const std::vector<SourceFunction>& functions, std::size_t line) {
    int at = -1;
    for (std::size_t k = 0; k < functions.size(); ++k)
        if (functions[k].line <= line && line <= functions[k].lastLine) at = static_cast<int>(k);
    return at;
}

// Gives for each line the index of the line whose label, macro or PROC owns its local labels, or
// -1 before the first. The lines "f:", ".l:", "%macro m 0", ".x:", "%endmacro", "jmp .l" give 0,
// 0, 2, 2, 2, 0. Sections and declarations play no part here, so a data label is an owner as well.
std::vector<std::int32_t> localLabelOwners(SourceLines lines, const FunctionWords& words, char delimiter) {
    std::vector<std::int32_t> owners(lines.size(), -1);
    std::int32_t owner = -1;
    std::vector<std::int32_t> outside;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view s = lines[i];
        const Words w = wordsOf(s, delimiter);
        const auto here = static_cast<std::int32_t>(i);
        if (startsMacroBody(w)) {
            outside.push_back(owner);
            owner = here;
        } else if (endsMacroBody(w)) {
            // Assigned before the outer owner is restored, so the end line still belongs to its
            // macro; the `continue` keeps the assignment at the end of the loop from replacing it.
            owners[i] = owner;
            if (!outside.empty()) {
                owner = outside.back();
                outside.pop_back();
            }
            continue;
        } else if (!w.list.empty()) {
            std::size_t first = 0;
            if (callForm(s, w, 0, words.label)) {
                owner = here;
                first = 1;
            } else if (const std::string label = labelOf(s, w); !label.empty()) {
                if (!isLocalName(label)) owner = here;
                first = 1;
            }
            if (const auto d = defineArgument(s, w, first, words); d && !isLocalName(d->name)) owner = here;
            else if (procName(s, w, words)) owner = here;
        }
        owners[i] = owner;
    }
    return owners;
}

// The name comes back in upper case, so callers must compare it with upper-case text. Numeric
// labels such as "1:" give an empty result, though isLocalName counts them as local: only dot and
// "%%" names are reported.
std::string localLabelDefinedBy(std::string_view s, const FunctionWords& words, char delimiter) {
    const Words w = wordsOf(s, delimiter);
    if (w.list.empty()) return {};
    std::size_t first = 0;
    if (const std::string label = labelOf(s, w); !label.empty()) {
        if (label[0] == '.' || label.starts_with("%%")) return upperAscii(label);
        first = 1;
    }
    // Reading name[0] needs no length check, because defineArgument returns nothing for an empty
    // name.
    if (const auto d = defineArgument(s, w, first, words); d && d->name[0] == '.') return upperAscii(d->name);
    return {};
}

}  // namespace asmtools
