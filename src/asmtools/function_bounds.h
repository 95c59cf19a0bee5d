// Where the functions of an assembly source begin and end, read by the
// words of FUNCTIONS.INI: PROC lines, macros that define a function
// (`cglobal name, ...`), macro-written labels (`EXTN(name):`), and labels
// that a declaration makes a function (`global f`, `.globl f`, `.type f,
// @function`) or that nothing falls into and that reach a return. Also the
// scopes of nasm's local labels (".loop" belongs to the last label before
// it that is not local). The one place the procedure worksheet, the jumps,
// the heuristic scan and the scheduler's choice of block take functions
// from. Pure.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "asmtools/function_words.h"
#include "asmtools/worksheet_scan.h"

namespace asmtools {

enum class FunctionStart : std::uint8_t {
    Proc,      // NAME PROC / PROC NAME
    Macro,     // cglobal name, ...
    Label,     // a label: EXTN(name):, or name: that is declared, typed or returns
};

// How the code of a function ends: what the heuristic scan asks.
enum class FunctionEnding : std::uint8_t {
    Return,    // a return instruction lies in it
    Jump,      // its last instruction is an unconditional jump (a tail call) or a trap
    Exit,      // its last instruction is a system call that does not come back (exit, sigreturn)
    Alias,     // no instruction before the next function, or code that goes on into a declared one
    Macro,     // its last line uses a macro, which may well return
    Open,      // none of these: its end is reached without a return
};

struct SourceFunction {
    std::string name;            // as written
    std::size_t line = 0;        // 0-based line that starts it
    std::size_t column = 0;      // byte of its label or name word
    std::size_t lastLine = 0;    // 0-based last line of its code (its ENDP line, or the line before what follows)
    FunctionStart start = FunctionStart::Label;
    bool hasEndp = false;        // a PROC that reached its ENDP
    FunctionEnding ending = FunctionEnding::Open;
};

// The functions in source order. `commentDelimiter` is the source's (";"
// for nasm, "#" for GNU as; "#" at a line start is a comment either way).
std::vector<SourceFunction> findFunctions(SourceLines lines, const FunctionWords& words, char commentDelimiter);

// The function whose code holds `line`, or none (-1).
int functionAt(const std::vector<SourceFunction>& functions, std::size_t line);

// Per line, the 0-based line of the label whose local labels it sees (the
// last label before it that is not local: a plain label, a function start,
// or the `%macro` line of the macro body it lies in), or -1 for none.
std::vector<std::int32_t> localLabelOwners(SourceLines lines, const FunctionWords& words, char commentDelimiter);

// The local label (".name" or a macro's own "%%name", upper-cased, with its
// prefix) that a line defines: ".name:" or "%%name:" at its start, or a DEFINE macro with a local argument
// (`cglobal_label .main`). Empty when none.
std::string localLabelDefinedBy(std::string_view line, const FunctionWords& words, char commentDelimiter);

// Whether `word` (upper-cased) is a return instruction of any form: RET,
// RETN, RETF, RETQ, RETL, RETW, IRET, IRETD, IRETQ, SYSRET, SYSEXIT, ...
bool isReturnMnemonic(std::string_view word);

}  // namespace asmtools
