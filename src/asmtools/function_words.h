// The words that start a function in an assembly source: the design's PROC,
// the macros of today's macro layers (x86inc's `cglobal`, libjpeg-turbo's
// `EXTN(name):`), and the declarations that make a label a function
// (`global`, `.globl`, `.type name, @function`). Read from FUNCTIONS.INI,
// so users add the macros of their own layers; the parser is pure.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace asmtools {

inline constexpr std::string_view kFunctionWordsFileName = "FUNCTIONS.INI";
inline constexpr std::size_t kMaxFunctionWord = 31;       // characters of one word
inline constexpr std::size_t kMaxFunctionWordsPerKind = 64;

// Each list holds upper-cased words; they compare without case.
struct FunctionWords {
    std::vector<std::string> proc;     // PROC: "NAME PROC" or "PROC NAME"
    std::vector<std::string> define;   // DEFINE: "cglobal name, 4, 6": starts the function it names
    std::vector<std::string> external; // EXTERN: "cextern name": a function of another file
    std::vector<std::string> label;    // LABEL: "EXTN(name):" is the label of a function
    std::vector<std::string> global;   // GLOBAL: "global name" makes the label "name:" a function
    std::vector<std::string> type;     // TYPE: ".type name, @function" does too

    static bool has(const std::vector<std::string>& list, std::string_view upperWord);
    friend bool operator==(const FunctionWords&, const FunctionWords&) = default;
};

// The words known without FUNCTIONS.INI (the same as the shipped file).
const FunctionWords& defaultFunctionWords();

struct FunctionWordsParse {
    FunctionWords words;
    std::vector<int> badLines;  // 1-based lines that name no kind or an unfit word; they are left out
};

// Lines "KIND word", ";" starts a comment; kinds PROC, DEFINE, EXTERN,
// LABEL, GLOBAL, TYPE (any case). A word is at most kMaxFunctionWord
// characters without blanks; at most kMaxFunctionWordsPerKind per kind.
FunctionWordsParse parseFunctionWords(std::string_view text);

// FUNCTIONS.INI from `dir` (any letter case); the default words when the
// file is not there or cannot be read. `badLines` gets the lines left out.
FunctionWords readFunctionWords(const std::string& dir, std::vector<int>* badLines = nullptr);

// "FUNCTIONS.INI line 7: not a kind and one word, left out" (for the start-up's /V lines).
std::string functionWordsLineNote(int line);

}  // namespace asmtools
