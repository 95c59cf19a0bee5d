// The help's program-wide state: whether a help window is up, where it was
// last, and the keyword a topic search left for it. One per program.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tv/commands.h"
#include "tv/geometry.h"

namespace utils {

struct HelpFile;

struct HelpState {
    bool open = false;
    std::optional<tv::Rect> bounds;  // remembered at Esc, until the program ends
    // The topic search's keyword, looked for when the viewer sees its first event.
    bool searchPending = false;
    std::string keyword;
    std::vector<std::string> alternatives;  // further spellings, tried after the keyword
    std::string operands;                   // the text after the word at the cursor
    // The menu contexts of the commands being carried out, innermost last:
    // F1 in a dialog a command runs opens the command's topic when the
    // dialog and its control have none.
    std::vector<tv::HelpCtx> runningCommands;
    // The help as last read, kept while its files are unchanged, so that F1
    // opens at once instead of reading and laying out the files again.
    std::shared_ptr<const HelpFile> file;
    std::string filePath;
    std::string fileStamp;
};

}  // namespace utils
