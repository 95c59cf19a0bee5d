// The in-memory description of one outside tool (assembler, linker or C
// compiler) and the three tables of 10 slots that hold them.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace toolchain {

enum class ToolKind : std::uint8_t { Assembler, Linker, Compiler };

inline constexpr int kToolSlots = 10;
inline constexpr int kMaxOptions = 16;
inline constexpr int kMaxRadioGroups = 6;
inline constexpr int kMaxRadioButtons = 8;

// A check-box option or a radio button: what goes into $OPTIONS_ and the
// text the options dialog shows. A switch of "_" adds nothing.
struct ToolSwitch {
    std::string Switch;
    std::string Label;
    bool operator==(const ToolSwitch&) const = default;
};

struct RadioGroup {
    std::string Title;
    std::vector<ToolSwitch> Buttons;  // at most kMaxRadioButtons
    bool operator==(const RadioGroup&) const = default;
};

// The part the user edits in the options dialog and the configuration file
// keeps per slot. Linkers use ExternalObjects and LibraryFiles as well.
struct ToolUserSettings {
    std::string ToolPath;
    std::string Defines;
    std::string ExternalObjects;
    std::string LibraryFiles;
    std::uint16_t OptionBits = 0;  // bit i-1 set: option i ticked
    std::array<std::uint16_t, kMaxRadioGroups> RadioChoice{};  // 0-based button
    // Assemblers and compilers: directories searched for included files,
    // separated by ";"; the templates place them with "$INCLUDES_". The
    // configuration file's fixed layout has no room for it: its extension
    // trailer keeps it.
    std::string IncludePath = {};
    bool operator==(const ToolUserSettings&) const = default;
};

inline constexpr std::size_t kMaxSourceExtensions = 8;
inline constexpr std::size_t kMaxSourceExtensionLength = 15;

struct ToolDefinition {
    ToolUserSettings settings;

    // Read from the definition file at every start, never saved.
    std::string Name;
    std::string Parameters;     // command template
    int CallType = 0;           // 0 command line, 1/2 response file
    int ErrorType = 0;          // 0 capture, 1 error file, 2 into-source file
    int ErrorFileOutput = 0;    // 0 tool's dir, 1 current dir, 2 source's dir
    std::string ErrorFileExtension;
    std::string IntoSourceExtension;
    std::uint16_t IntoSourceHeaderLines = 0;
    std::uint16_t IntoSourceLinesPerError = 0;
    std::string ErrorSyntax;    // empty: the tool reports no such messages
    std::string WarningSyntax;
    std::string FatalSyntax;
    // The lines that explain the message before them (gcc's "note:"): listed
    // under it, counted as neither errors nor warnings.
    std::string NoteSyntax;
    std::vector<ToolSwitch> Options;    // at most kMaxOptions
    std::vector<RadioGroup> RadioGroups;  // at most kMaxRadioGroups
    // Program run when the user has set no ToolPath ("PROGRAM=" key): a bare
    // name looked up on PATH, so that a first run without settings works.
    std::string DefaultProgram;
    // The Debian package that installs the program ("PACKAGE="), named when
    // the program is missing; empty: the package has the program's name.
    std::string Package;
    // The environment variable the tool reads its include directories from
    // ("INCLUDEVARIABLE="; fasm reads INCLUDE); empty: they go on the
    // command line through $INCLUDES_.
    std::string IncludeVariable;
    // File endings this tool builds whichever assembler is selected
    // ("EXTENSIONS=", separated by spaces and compared exactly, so GNU as
    // takes ".s" and ".S" while nasm stays the choice for ".asm").
    std::vector<std::string> SourceExtensions;  // at most kMaxSourceExtensions
};

struct ToolTable {
    explicit ToolTable(ToolKind k = ToolKind::Assembler) : kind(k) {}
    ToolKind kind;
    std::array<ToolDefinition, kToolSlots> slots{};
    int count = 0;  // slots in use, 0 to 10
};

// The assembler that builds `fileName`: the selected one, unless another
// definition claims the name's ending and the selected one does not.
int assemblerForSource(const ToolTable& assemblers, int selected, std::string_view fileName);

// The three program-wide tables, one per kind.
struct ToolTables {
    ToolTable assemblers{ToolKind::Assembler};
    ToolTable linkers{ToolKind::Linker};
    ToolTable compilers{ToolKind::Compiler};

    ToolTable& of(ToolKind k) {
        return k == ToolKind::Assembler ? assemblers
             : k == ToolKind::Linker    ? linkers
                                        : compilers;
    }
    const ToolTable& of(ToolKind k) const {
        return const_cast<ToolTables*>(this)->of(k);
    }
};

}  // namespace toolchain
