/*
 * Turns lines of a kind and a word into the word lists that decide where functions start. Each
 * line is cut at its comment and split at blanks, then its first word picks a list and its second
 * goes into that list in upper case. The built-in text runs through the same parser as a user's
 * file, so both obey the same limits. A file that can be read replaces the built-in words and does
 * not add to them.
 */
#include "asmtools/function_words.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "asmtools/own_file.h"

namespace asmtools {
namespace {

std::string upperWord(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// CR counts as blank because the file is read in binary, so a line ending in CR LF leaves no CR on
// its word.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// `kind` must already be upper-cased. The pointer leads into `w` and is good only as long as `w`
// is.
std::vector<std::string>* listOf(FunctionWords& w, std::string_view kind) {
    if (kind == "PROC") return &w.proc;
    if (kind == "DEFINE") return &w.define;
    if (kind == "EXTERN") return &w.external;
    if (kind == "LABEL") return &w.label;
    if (kind == "GLOBAL") return &w.global;
    if (kind == "TYPE") return &w.type;
    return nullptr;
}

// The same words as data/FUNCTIONS.INI.
constexpr std::string_view kDefaultText =
    "PROC PROC\n"
    "DEFINE cglobal\nDEFINE cglobal_label\n"
    "EXTERN cextern\nEXTERN cextern_naked\n"
    "LABEL EXTN\nLABEL ENTRY\n"
    "GLOBAL global\nGLOBAL .globl\nGLOBAL .global\nGLOBAL public\nGLOBAL GLOBAL_FUNCTION\n"
    "TYPE .type\n";

}  // namespace

// The comparison is exact, so a caller that passes lower case finds nothing.
bool FunctionWords::has(const std::vector<std::string>& list, std::string_view upperWord) {
    return std::find(list.begin(), list.end(), upperWord) != list.end();
}

FunctionWordsParse parseFunctionWords(std::string_view text) {
    FunctionWordsParse out;
    int number = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t nl = text.find('\n', at);
        std::string_view line = text.substr(at, nl == std::string_view::npos ? std::string_view::npos : nl - at);
        at = nl == std::string_view::npos ? text.size() : nl + 1;
        // Blank and comment lines are counted too, so the reported numbers match the file as an
        // editor shows it.
        ++number;
        line = line.substr(0, line.find(';'));
        std::vector<std::string_view> words;
        for (std::size_t i = 0; i < line.size();) {
            while (i < line.size() && isBlank(line[i])) ++i;
            std::size_t end = i;
            while (end < line.size() && !isBlank(line[end])) ++end;
            if (end > i) words.push_back(line.substr(i, end - i));
            i = end;
        }
        if (words.empty()) continue;
        std::vector<std::string>* list = listOf(out.words, upperWord(words[0]));
        // The limits are tested before the search for a duplicate: a repeated word is dropped
        // silently while its list has room, but is reported as a bad line once the list is full.
        if (!list || words.size() != 2 || words[1].size() > kMaxFunctionWord ||
            list->size() >= kMaxFunctionWordsPerKind) {
            out.badLines.push_back(number);
            continue;
        }
        const std::string w = upperWord(words[1]);
        if (!FunctionWords::has(*list, w)) list->push_back(w);
    }
    return out;
}

const FunctionWords& defaultFunctionWords() {
    static const FunctionWords words = parseFunctionWords(kDefaultText).words;
    return words;
}

// `badLines` is written only when a file was read; with the default words it keeps what the caller
// had in it. An empty file gives empty lists, not the defaults.
FunctionWords readFunctionWords(const std::string& dir, std::vector<int>* badLines) {
    const auto found = findOwnFile(dir, kFunctionWordsFileName);
    if (!found) return defaultFunctionWords();
    std::ifstream f(*found, std::ios::binary);
    if (!f) return defaultFunctionWords();
    const std::string bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    FunctionWordsParse parsed = parseFunctionWords(bytes);
    if (badLines) *badLines = std::move(parsed.badLines);
    return std::move(parsed.words);
}

std::string functionWordsLineNote(int line) {
    return std::string(kFunctionWordsFileName) + " line " + std::to_string(line) + ": not a kind and one word, left out";
}

}  // namespace asmtools
