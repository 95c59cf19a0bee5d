// Message texts that the language file may give in its !MESSAGES section,
// each with a built-in text for a file that gives none (an older user copy
// of ZARN.LNG, say). "%s" marks where a name goes; "\n" breaks the line.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

enum class MessageId : std::uint8_t {
    SaveUntitledBeforeBuild,  // the question for a text without a file
    SaveModifiedBeforeBuild,  // ... for an edited file ("%s": its name)
    SaveNewBeforeBuild,       // ... for a new window with nothing on disk yet
    ToolInstallHint,          // after "File not found: ": "%s" the package
    ToolPathHint,             // the same when no package is known
    MakeUpToDate,             // Make found nothing to do ("%s": the program)
    RecoveredUntitled,        // a copy of a new window's text ("%s": title, time)
    RecoveredFile,            // a copy of a file's text ("%s": the file, the time)
    RecoveredFileOnDisk,      // after it: the time of the file on disk
    RecoveredFileGone,        // ... or that the file is not on disk
    RecoveredFileNewer,       // the file on disk is newer than the copy
    RecoveryChoices,          // what the three buttons of the offer do
    AltKeysAsCharacters,      // Alt arrives as 8-bit characters ("%s": the multiplexer)
    AltKeysSettings,          // ... and the settings that free the Alt keys
    AssembledClean,           // the status line after a clean assemble ("%s": the file)
    LinkedClean,              // ... after a clean link ("%s": the program)
    SaveChangedOptions,       // quitting with changed options and autosave off
    RecoveryUnusable,         // no copies can be kept ("%s": the directory)
    EditedByAnotherZarn,      // a file opened has unsaved changes in another running Zarn
};
inline constexpr std::size_t kMessageCount = 19;

struct MessageTexts {
    std::array<std::string, kMessageCount> texts;
    const std::string& operator[](MessageId id) const { return texts[static_cast<std::size_t>(id)]; }
};

MessageTexts builtinMessageTexts();

// A remark on a line of the section (1-based), for the verbose start.
struct MessageDiagnostic {
    std::size_t line = 0;
    std::string message;
};

// Reads the lines "NAME : text" between "!MESSAGES" and "!END" of the
// language file's bytes into `texts`; "|" in a text breaks the line. Lines
// are cut at their first "#" or ";" like every line of the file. A name not
// in the table is skipped; a name the file does not give keeps its text.
void parseMessageSection(std::string_view bytes, MessageTexts& texts, std::vector<MessageDiagnostic>* notes);

}  // namespace ui
