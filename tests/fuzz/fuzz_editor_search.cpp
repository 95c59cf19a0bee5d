// Random texts, patterns and options against the search: the matchers agree
// with a plain reference, every occurrence found starts and ends on a
// character boundary, and replace all terminates with the editor's
// invariants intact.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "editor/editor_core.h"
#include "editor/replace.h"
#include "editor/search.h"
#include "editor/utf8.h"
#include "text/utf8.h"
#include "support/editor_hosts.h"

using namespace editor;

namespace {

int reference(std::string_view text, std::string_view pat, bool noCase) {
    auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    if (pat.empty() || pat.size() > text.size()) return -1;
    for (std::size_t i = 0; i + pat.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < pat.size() && (noCase ? up(text[i + k]) == up(pat[k]) : text[i + k] == pat[k])) ++k;
        if (k == pat.size()) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const std::uint8_t flags = data[0];
    const std::size_t patLen = 1 + data[1] % 6;
    if (size < 2 + patLen) return 0;
    const std::string pattern(reinterpret_cast<const char*>(data + 2), patLen);
    const std::string text(reinterpret_cast<const char*>(data + 2 + patLen), size - 2 - patLen);

    if (matchExact(text, pattern) != reference(text, pattern, false)) std::abort();
    if (matchNoCase(text, pattern) != reference(text, pattern, true)) std::abort();

    EditorContext ctx;
    ctx.dialog = [](DialogCode, const DialogArgument&) { return tv::cmYes; };
    testsupport::NoView events;
    EditorCore core(ctx, events);
    core.loadText(text);
    SearchSettings s;
    s.findText = pattern;
    s.replaceText = std::string(reinterpret_cast<const char*>(data + 2), std::min<std::size_t>(flags % 4, size - 2));  // may hold the pattern
    s.operation = static_cast<ReplaceOperation>((flags >> 2) % 3);
    s.options = (flags & 0x10 ? soCaseSensitive : 0) | (flags & 0x20 ? soWholeWords : 0);
    prepareRange(core, s, 0, 1);
    // Every single find lands on whole characters.
    for (int steps = 0; steps < 200 && searchStep(core, s, s.findText, s.options); ++steps) {
        const std::string_view line = core.text().lineText(core.block().start.line);
        const ByteOffset a = byteAtColumn(line, core.block().start.col, core.text().tabSize);
        if (!text::isCharBoundary(line, static_cast<std::size_t>(a.value()))) std::abort();
        if (!core.invariantsHold()) std::abort();
    }
    // Replace all: each replacement continues after its result, so it ends.
    s.options |= soReplace | soReplaceAll | soQuick;
    prepareRange(core, s, 0, 1);
    doSearch(core, s);
    if (!core.invariantsHold()) std::abort();
    return 0;
}
