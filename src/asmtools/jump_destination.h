// Following a name on the cursor line: the target of a jump, loop or call
// instruction (command 172), and the file name under the cursor (command
// 188, which the application then opens).
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

enum class JumpResult : std::uint8_t { NotAJump, Found, NotFound };

// Moves the editor's cursor to the start of the jump's label or the called
// procedure's definition (its PROC line, else its label), searching whole words without case from the top
// of the text. On NotFound the cursor, block and view stay as they were; the
// caller shows "Could not find destination!".
JumpResult jumpToDestination(editor::TextEditor& editor);

// The file name at the editor's cursor.
std::string fileNameAtCursor(editor::TextEditor& editor);

inline constexpr std::string_view kDestinationNotFound = "Could not find destination!";

}  // namespace asmtools
