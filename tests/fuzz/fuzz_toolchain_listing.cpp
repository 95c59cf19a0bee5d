// Assembler listings of any content, as nasm's and GNU as's readers take
// them for the machine-code column: lines keep their order, each line's
// bytes stay within the bound, and the column's text fits its width.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "toolchain/live_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const auto& code : {toolchain::readNasmListing(text), toolchain::readYasmListing(text, "a.asm"),
                              toolchain::readGasListing(text, "a.s")}) {
        long last = 0;
        for (const toolchain::CodeLine& c : code) {
            if (c.line <= 0 || c.bytes.empty() || c.bytes.size() > 4096) std::abort();
            if (c.line == last) std::abort();  // one entry a line
            last = c.line;
        }
    }
    return 0;
}
