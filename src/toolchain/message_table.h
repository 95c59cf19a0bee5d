// The messages of the last build step, as the Errors/Warnings window lists
// them, and the reader that fills them from a tool's message file.
#pragma once
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "toolchain/tool_definition.h"

namespace toolchain {

inline constexpr int kMaxMessages = 50;

enum class StepMode : std::uint8_t { Assemble, Link };
enum class MessageKind : std::uint8_t { Error, Warning, Fatal, Note };

// One entry of the table: assemble mode "0012,Error (file) : text", link
// mode "Error   0012 : text"; a note stands indented under its message,
// "   0012,Note (file) : text". File names are never cut, so an entry is as
// long as its name and text need.
using MessageEntry = std::string;

// Where an assemble-mode message points: the whole, absolute file name and
// the line. The jump uses this, not the entry's text, so a name may hold
// parentheses, spaces or any other byte.
struct MessagePlace {
    std::string file;  // empty in link mode
    long line = 0;     // 0 when the message names none
    long column = 0;   // as the tool counts (1 = first byte); 0 when it names none
    bool operator==(const MessagePlace&) const = default;
};

struct MessageTable {
    std::vector<MessageEntry> entries;  // at most kMaxMessages
    std::vector<MessagePlace> places;   // one per entry when the parser made them
    int warnings = 0;
    int errors = 0;  // errors and fatal errors
};

// What the parser needs to know about the program's state.
struct ParseContext {
    std::filesystem::path currentDir;  // absolute; names under it are shown relative
    std::string editFile;              // file of the current edit window
    // Where the tool ran: the base of the relative names it writes. Empty:
    // the current directory.
    std::filesystem::path toolDir = {};
};

// Builds one entry from a matched line.
MessageEntry formatEntry(StepMode mode, MessageKind kind, const std::string& fileName,
                         const std::string& errorLine, const std::string& errorNumber,
                         const std::string& message);

// The absolute file an assemble-mode message names: the captured name
// (relative to the tool's directory), or the edit file when none was captured.
std::string messageFile(const std::string& captured, const ParseContext& ctx);
// The file name an assemble-mode entry shows: `absolute` relative to the
// current directory when it lies below it, else whole.
std::string entryFileName(const std::string& absolute, const ParseContext& ctx);

// Reads `in` line by line until its end or kMaxMessages entries. Lines of
// any length and any bytes are accepted; only the start of an overlong line
// is matched. A tool that writes the place and the text of one message on
// two lines (fasm: "a.asm [7]:" ... "error: text") gives one entry: a match
// with a line but no text waits for the next match with a text but no place.
MessageTable parseMessages(std::istream& in, const ToolDefinition& def, StepMode mode,
                           const ParseContext& ctx);

// Nothing when the file cannot be opened (the caller's "No errorfile!").
std::optional<MessageTable> parseMessageFile(const std::filesystem::path& file,
                                             const ToolDefinition& def, StepMode mode,
                                             const ParseContext& ctx);

// Where a tool's messages are read: the capture file, the tool's own error
// file or the into-source file, by its ErrorType. `sourceFile` is the
// step's source (for a link step the current edit window's file).
std::filesystem::path messageFileLocation(const ToolDefinition& def, StepMode mode,
                                          const std::string& sourceFile,
                                          const std::string& toolPath,
                                          const std::filesystem::path& currentDir,
                                          const std::filesystem::path& captureFile);

}  // namespace toolchain
