// Which colouring a file window's source gets, chosen from its file name's
// extension and the extension lists of the editor options.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace asmtools {

enum class SourceKind : std::uint8_t { Assembly = 0, C = 1 };

// The source state of the window focused last; one copy for the program.
struct SourceState {
    SourceKind kind = SourceKind::Assembly;
    bool colouring = false;
};

struct SourceKindSettings {
    bool highlighting = true;
    std::string asmExtensions = "*.ASM;*.INC;*.ASH;*.S";
    std::string cExtensions = "*.C;*.CPP;*.H";
};

// The state after a window on `fileName` becomes focused. The extension with
// its dot, upper-cased and followed by ";", is searched as plain text in each
// list followed by ";" (so a name without extension counts as assembly).
// With no match colouring is off and the kind stays as it was.
SourceState chooseSourceKind(SourceState current, std::string_view fileName,
                             const SourceKindSettings& settings);

}  // namespace asmtools
