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
inline constexpr std::size_t kMaxEntryLength = 120;

enum class StepMode : std::uint8_t { Assemble, Link };
enum class MessageKind : std::uint8_t { Error, Warning, Fatal };

// One entry of the table: assemble mode "0012,Error (file) : text", link
// mode "Error   0012 : text"; at most kMaxEntryLength bytes.
using MessageEntry = std::string;

struct MessageTable {
    std::vector<MessageEntry> entries;  // at most kMaxMessages
    int warnings = 0;
    int errors = 0;  // errors and fatal errors
};

// What the parser needs to know about the program's state.
struct ParseContext {
    std::filesystem::path currentDir;  // absolute
    std::string editFile;              // file of the current edit window
};

// Builds one entry from a matched line.
MessageEntry formatEntry(StepMode mode, MessageKind kind, const std::string& fileName,
                         const std::string& errorLine, const std::string& errorNumber,
                         const std::string& message);

// The file name an assemble-mode entry shows: the captured name made
// absolute (the edit file when none was captured), reduced to its bare name
// when it lies in the current directory.
std::string entryFileName(const std::string& captured, const ParseContext& ctx);

// Reads `in` line by line until its end or kMaxMessages entries. Lines of
// any length and any bytes are accepted; only the start of an overlong line
// is matched.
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
