/*
 * Holds the built-in text of each message and lays the texts of the language file over them. The
 * two steps have an order: builtinMessageTexts fills the set first, then parseMessageSection
 * overwrites just the texts the file names. A set that was not filled before parsing would keep
 * empty strings for the rest. Both use the table position as the index into the set, which is also
 * the value of the MessageId.
 */
#include "ui/message_texts.h"

#include "text/strings.h"
#include "ui/name_compare.h"

namespace ui {

namespace {

// A row's place ties its name to a MessageId, so a new message needs its row, its enumerator and
// kMessageCount changed together. A row too few still compiles and leaves an empty name and text
// at the end.
struct MessageRow {
    std::string_view name;
    std::string_view text;
};

// In MessageId order.
constexpr std::array<MessageRow, kMessageCount> kMessages{{
    {"SAVEUNTITLEDBEFOREBUILD", "Save the untitled text\nbefore building?"},
    {"SAVEMODIFIEDBEFOREBUILD", "%s\nhas been modified.\nSave it before building?"},
    {"SAVENEWBEFOREBUILD", "%s\nis not saved yet.\nSave it before building?"},
    {"TOOLINSTALLHINT", "Install it (apt install %s)\nor set its path in Options."},
    {"TOOLPATHHINT", "or set its path in Options."},
    {"MAKEUPTODATE", "Nothing to make: %s is up to date."},
    {"RECOVEREDUNTITLED", "Unsaved text of the new window %s (never saved to a file) was kept at %s."},
    {"RECOVEREDFILE", "Unsaved changes of %s were kept at %s."},
    {"RECOVEREDFILEONDISK", "The file on disk is from %s."},
    {"RECOVEREDFILEGONE", "The file is not on disk."},
    {"RECOVEREDFILENEWER", "It is NEWER."},
    {"RECOVERYCHOICES", "Yes: recover, No: discard, Cancel: keep for later."},
    {"ALTKEYSASCHARACTERS",
     "Alt keys arrive as characters here: the terminal\n"
     "around %s sends Alt+F as an 8-bit letter, which\n"
     "Zarn cannot tell from the letter typed.\n"
     "F10 opens the menus meanwhile."},
    {"ALTKEYSSETTINGS",
     "Free the Alt keys with the X resource\n"
     "  XTerm*metaSendsEscape: true\n"
     "(~/.Xresources, then xrdb -merge ~/.Xresources\n"
     "and a new xterm), or in tmux with\n"
     "  set -g allow-passthrough on\n"
     "so that Zarn switches xterm over itself."},
    {"ASSEMBLEDCLEAN", "Assembled %s: no errors"},
    {"LINKEDCLEAN", "Linked %s: no errors"},
    {"SAVECHANGEDOPTIONS", "The options have changed.\nSave them for the next start?"},
    {"RECOVERYUNUSABLE", "Recovery copies cannot be kept in\n%s:\nunsaved text is lost if Zarn ends unexpectedly."},
    {"EDITEDBYANOTHERZARN", "%s\nhas unsaved changes in another Zarn still running\n(process %s), which this window does not show."},
}};

// The blanks of the language file: the space and the control bytes.
constexpr std::string_view kBlanks =
    "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x10"
    "\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F\x20";
// The same value as kLanguageLineMax in language_file.h.
constexpr std::size_t kLineMax = 255;

}  // namespace

MessageTexts builtinMessageTexts() {
    MessageTexts t;
    for (std::size_t i = 0; i < kMessageCount; ++i) t.texts[i] = std::string(kMessages[i].text);
    return t;
}

// Lines are counted from the start of the bytes, inside the section or not, so the numbers in
// notes fit the whole file. A message given twice keeps the later text, and a section without
// "!END" runs to the end of the bytes. notes may be null.
void parseMessageSection(std::string_view bytes, MessageTexts& texts, std::vector<MessageDiagnostic>* notes) {
    bool inSection = false;
    std::size_t lineNo = 0;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // The length is cut before comments and blanks are removed, so both count towards the 255
        // bytes.
        if (line.size() > kLineMax) line = line.substr(0, kLineMax);
        line = line.substr(0, line.find_first_of("#;"));
        // The blanks include the carriage return, so files with CR LF line ends read the same.
        line = text::trim(line, kBlanks);
        if (!inSection) {
            // The section markers must match in letter case, unlike the message names.
            inSection = line == "!MESSAGES";
            continue;
        }
        if (line == "!END") {
            inSection = false;
            continue;
        }
        if (line.empty()) continue;
        const std::size_t colon = line.find(':');
        // Without a colon the whole line becomes the name, and the note then quotes it in full.
        const std::string_view name = text::trim(line.substr(0, colon), kBlanks);
        std::size_t row = kMessageCount;
        for (std::size_t i = 0; i < kMessageCount; ++i)
            if (namesEqual(name, kMessages[i].name)) row = i;
        if (colon == std::string_view::npos || row == kMessageCount) {
            if (notes) notes->push_back({lineNo, "unknown message '" + std::string(name) + "'"});
            continue;
        }
        // Only the first colon splits the line: "toolpathhint : a|b: c" stores "a" and "b: c" on
        // two lines. Blanks beside a "|" stay, as trimming comes before the bars are replaced.
        // Nothing after the colon stores an empty text.
        std::string value(text::trim(line.substr(colon + 1), kBlanks));
        for (char& c : value)
            if (c == '|') c = '\n';
        texts.texts[row] = std::move(value);
    }
}

}  // namespace ui
