// Macro files of any content: the reader takes at most thirty entries, each
// with a section name of at most eleven characters, and a key code only for
// a name of the key-name table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/macros/macro_file.h"
#include "ui/key_name_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto entries = app::parseMacroFile(text);
    if (entries.size() > app::kMaxTextMacros) std::abort();
    for (const app::MacroEntry& e : entries) {
        if (e.sectionName.size() > app::kMacroSectionNameMax) std::abort();
        if (e.sectionName.find('\n') != std::string::npos) std::abort();
        const auto code = ui::lookupKeyName(e.sectionName);
        if (term::value(e.keyCode) != (code ? term::value(*code) : 0)) std::abort();
    }
    return 0;
}
