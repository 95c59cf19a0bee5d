// Runs the readers of FUNCTIONS.INI, nasm's listing and objdump's output,
// the function boundaries and the jump-target forms over arbitrary text:
// every function and scope lies inside the text, nothing reads outside it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "asmtools/function_bounds.h"
#include "asmtools/function_words.h"
#include "asmtools/jump_destination.h"
#include "asmtools/mca_assembly.h"
#include "fuzz_lines.h"

// Takes the first input byte as switches and the rest as one text, which serves in turn as a word
// list, as source lines and as both kinds of tool output. Words read from the text can then steer
// the function search over that same text. A broken bound ends in abort, which the fuzzer reports
// as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const char delimiter = data[0] & 1 ? '#' : ';';
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::vector<std::string_view> lines = fuzzsupport::linesOf(text);
    const asmtools::FunctionWordsParse parsed = asmtools::parseFunctionWords(text);
    for (const auto* list : {&parsed.words.proc, &parsed.words.define, &parsed.words.label, &parsed.words.global})
        if (list->size() > asmtools::kMaxFunctionWordsPerKind) std::abort();
    const asmtools::FunctionWords& words = data[0] & 2 ? parsed.words : asmtools::defaultFunctionWords();
    // lastLine is tested against the line count before lines[f.line] is indexed; with f.line no
    // greater than lastLine, that index is in range.
    for (const auto& f : asmtools::findFunctions(lines, words, delimiter))
        if (f.line > f.lastLine || f.lastLine >= lines.size() || f.column > lines[f.line].size()) std::abort();
    const auto owners = asmtools::localLabelOwners(lines, words, delimiter);
    if (owners.size() != lines.size()) std::abort();
    // An owner is the line itself or an earlier one: owners[4] may hold 4 but not 5, and negative
    // values pass.
    for (std::size_t i = 0; i < owners.size(); ++i)
        if (owners[i] > static_cast<std::int32_t>(i)) std::abort();
    for (const std::string_view line : lines) {
        (void)asmtools::jumpTargetForm(line, delimiter);
        (void)asmtools::localLabelDefinedBy(line, words, delimiter);
    }
    const auto placed = asmtools::readNasmListing(text);
    const auto code = asmtools::readObjdump(text);
    const auto in = asmtools::assembledBlock(code, placed, "x.asm", {0, 1000});
    if (in.sourceLines.size() > code.size()) std::abort();
    return 0;
}
