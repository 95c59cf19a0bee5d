// Following a name on the cursor line: the target of a jump, loop or call
// instruction (command 172), and the file name under the cursor (command
// 188, which the application then opens).
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "asmtools/function_words.h"

namespace editor {
class TextEditor;
}

namespace asmtools {

// What a jump or call line asks to find: the label with ":" appended for a
// jump, the bare name for a call, upper-cased.
struct DestinationQuery {
    std::string target;
    bool isCall = false;
    friend bool operator==(const DestinationQuery&, const DestinationQuery&) = default;
};

// The query of an instruction line; none for a line that is no jump, loop
// or call, names no target, or has it in a comment. SHORT and FAR are
// passed over; a prefix up to ":" (segment override, local-label prefix)
// is dropped.
std::optional<DestinationQuery> destinationOf(std::string_view line, char commentDelimiter);

// True when a word of letters on the line, before the comment, is PROC:
// the line defines the procedure that a call names.
bool definesProcedure(std::string_view line, char commentDelimiter);

// The file name around byte `at` of the line (file-name characters: letters,
// digits, ".", "/", "\", ":", "_"), as written; empty when none or when it
// stands right after the comment delimiter. At most 255 bytes.
std::string fileNameAt(std::string_view line, std::size_t at, char commentDelimiter);

// What the operand of a jump or call names beyond a plain label: GNU as's
// numeric label ("1f" the next "1:", "2b" the one before), a function by a
// mangled reference (x86inc's "mangle(private_prefix %+ _name %+
// SUFFIX)", "m(name)") or as "name.local", and one of its local labels.
// Names are upper-cased; empty where the operand says nothing of the kind
// (also when a macro parameter makes the name unknown).
struct JumpTargetForm {
    std::string numeric;                 // "1" of "1f"
    bool forward = false;
    std::vector<std::string> functions;  // the names the reference holds
    bool mangled = false;                // written as a mangled reference: the name may lack a suffix
    std::string local;                   // ".MAIN"
};
JumpTargetForm jumpTargetForm(std::string_view line, char commentDelimiter);

enum class JumpResult : std::uint8_t { NotAJump, Found, NotFound };

// Moves the editor's cursor to the jump's destination: a local label
// (".loop") of the function the jump lies in, as nasm resolves it; a
// numeric label of GNU as in its direction; a function that the words of
// FUNCTIONS.INI start (cglobal, EXTN, PROC, declared labels), also through a
// mangled reference and with one of its local labels. Else, as designed, the
// jump's label or the called procedure's definition (its PROC line, else its
// label), searching whole words without case from the top of the text. On
// NotFound the cursor, block and view stay as they were; the caller shows
// "Could not find destination!".
JumpResult jumpToDestination(editor::TextEditor& editor, const FunctionWords& words = defaultFunctionWords());

// The file name at the editor's cursor.
std::string fileNameAtCursor(editor::TextEditor& editor);

inline constexpr std::string_view kDestinationNotFound = "Could not find destination!";

}  // namespace asmtools
