// Message patterns and tool output of any content: the first line of the
// input is the pattern, the rest the output.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "toolchain/message_pattern.h"
#include "toolchain/message_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t nl = text.find('\n');
    std::string pattern = text.substr(0, nl);
    std::string output = nl == std::string::npos ? std::string() : text.substr(nl + 1);

    toolchain::PatternMatch m = toolchain::matchPattern(output, pattern);
    constexpr std::size_t kMax = toolchain::kMaxCapturedValue;
    if (m.fileName.size() > kMax || m.message.size() > kMax || m.errorLine.size() > kMax || m.errorNumber.size() > kMax)
        std::abort();

    toolchain::ToolDefinition def;
    def.ErrorSyntax = pattern;
    def.WarningSyntax = "$FILENAME_:$ERRORLINE_: warning: $ERRORMESSAGE_";
    def.FatalSyntax = "$ERRORMESSAGE_";
    def.ErrorType = size % 3 == 2 ? 2 : 0;
    def.IntoSourceHeaderLines = static_cast<std::uint16_t>(size % 5);
    def.IntoSourceLinesPerError = static_cast<std::uint16_t>(size % 4);
    std::istringstream in(output);
    auto mode = size % 2 ? toolchain::StepMode::Link : toolchain::StepMode::Assemble;
    toolchain::MessageTable t = toolchain::parseMessages(in, def, mode, {"/work", "/work/a.asm"});
    if (t.entries.size() > 50 || t.places.size() != t.entries.size()) std::abort();
    // Names are never cut: an entry is bounded by what one output line holds.
    for (const auto& e : t.entries)
        if (e.size() > 3 * kMax + 64) std::abort();
    return 0;
}
