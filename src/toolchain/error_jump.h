// Where choosing an assemble-mode message takes the user: its file and line.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "toolchain/message_table.h"

namespace toolchain {

struct JumpTarget {
    std::string file;  // full path
    long line = 0;     // as the tool counts (1 = first line); 0 when the entry names none
    long column = 0;   // byte of the line, 1 = first; 0 when the tool named none
    bool operator==(const JumpTarget&) const = default;
};

// Nothing for link-mode messages. The line is every leading digit of the
// entry (five-digit lines are not padded, so all of them count). The file is
// the name between the first "(" and the next ")", else the step's source;
// a name without directory lies in the current directory.
std::optional<JumpTarget> jumpTarget(const MessageEntry& entry, StepMode mode,
                                     const std::string& sourceFile,
                                     const std::filesystem::path& currentDir);

}  // namespace toolchain
