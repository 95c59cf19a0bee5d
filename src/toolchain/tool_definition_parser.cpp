/*
 * Turns the text of a tool definition file into the fields of a ToolDefinition. The file is loaded
 * into one string, and a cursor over it hands out lines to a loop that matches keys without regard
 * to case. A block keyword passes the same cursor to a block reader, which moves it past the block
 * before the loop goes on, so lines must be consumed strictly in order. Limits on options, groups,
 * buttons and extensions drop the surplus without stopping the parse.
 */
#include "toolchain/tool_definition_parser.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>

#include "toolchain/build_text.h"

namespace toolchain {
namespace {

// Definition files are small; a larger file is read only this far.
constexpr std::size_t kMaxDefinitionBytes = 4 * 1024 * 1024;

// Cursor over text it does not own: the string behind the view must outlive this object and the
// lines it returns.
class LineSource {
public:
    explicit LineSource(std::string_view text) : text_(text) {}
    bool atEnd() const { return pos_ >= text_.size(); }

    // The next raw line without its "\n" or "\r\n". A blank line and the end of the text both give
    // an empty view, so callers tell them apart with atEnd().
    std::string_view physical() {
        if (atEnd()) return {};
        std::size_t nl = text_.find('\n', pos_);
        std::size_t end = nl == std::string_view::npos ? text_.size() : nl;
        std::string_view line = text_.substr(pos_, end - pos_);
        pos_ = nl == std::string_view::npos ? text_.size() : nl + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return line;
    }

    // The next line that holds something once comments are cut and blanks
    // trimmed; empty only at the end of the text. A PARAMETERS line keeps
    // its "#" and ";" because command templates may need them.
    std::string_view significant() {
        for (;;) {
            std::string_view line = physical();
            std::string upper = upperAscii(line);
            // A CALLTYPE line is cut even if its remark speaks of parameters: "CALLTYPE=1 ;
            // parameters in a file" must shrink to "CALLTYPE=1", or enumValue() would see more
            // than "1" and give 0.
            bool whole = upper.find("PARAMETERS") != std::string::npos &&
                         upper.find("CALLTYPE") == std::string::npos;
            if (!whole) {
                line = line.substr(0, line.find('#'));
                line = line.substr(0, line.find(';'));
            }
            line = trimBlanks(line);
            // The last line may come back filled with atEnd() already true, so a caller has to use
            // the line before it tests for the end again.
            if (!line.empty() || atEnd()) return line;
        }
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Splits at the first "=", so later ones stay in the value: "PARAMETERS=-d A=1" gives "-d A=1".
// Without "=" the value is empty.
std::string valueOf(std::string_view line) {
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return {};
    return std::string(trimBlanks(line.substr(eq + 1)));
}

// "EXTENSIONS=" words: each starts with "." and is kept as written; too many
// or too long ones are left out.
std::vector<std::string> extensionList(const std::string& value) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < value.size() && out.size() < kMaxSourceExtensions) {
        while (i < value.size() && (value[i] == ' ' || value[i] == '\t')) ++i;
        std::size_t j = i;
        while (j < value.size() && value[j] != ' ' && value[j] != '\t') ++j;
        const std::string word = value.substr(i, j - i);
        // Trailing blanks yield an empty word, which the size test drops along with a lone ".".
        // From ".s asm .S" the list keeps ".s" and ".S".
        if (word.size() > 1 && word.size() <= kMaxSourceExtensionLength && word[0] == '.') out.push_back(word);
        i = j;
    }
    return out;
}

// Only an exact "1" or "2" counts; an empty value, "3" or "1x" falls back to 0, the default of
// these fields.
int enumValue(std::string_view line) {
    std::string v = valueOf(line);
    if (v == "1") return 1;
    if (v == "2") return 2;
    return 0;
}

// Leaves `field` as it was unless the whole value is a number up to 65535: "12" is stored, while
// "12x", "-1" and "70000" are ignored.
void countValue(std::string_view line, std::uint16_t& field) {
    std::string v = valueOf(line);
    unsigned value = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    if (ec == std::errc() && end == v.data() + v.size() && !v.empty() && value <= 0xFFFF)
        field = static_cast<std::uint16_t>(value);
}

// Reads up to "ENDOPTIONS." or the end of the text; a last line without the closing keyword still
// counts as an option.
void readOptions(LineSource& src, ToolDefinition& def) {
    while (!src.atEnd()) {
        std::string_view line = src.significant();
        if (line.empty() || iequalsAscii(line, "ENDOPTIONS.")) return;
        ToolSwitch option;
        std::string_view rest;
        if (line.front() == '"') {
            std::size_t close = line.find('"', 1);
            if (close == std::string_view::npos) {
                option.Switch = std::string(line.substr(1));
            } else {
                option.Switch = std::string(line.substr(1, close - 1));
                // Skips the closing quote and one separator: "-f elf" in quotes followed by " ELF"
                // leaves "ELF". The min() matters when nothing follows the quote, since substr()
                // throws on a start beyond the size.
                rest = line.substr(std::min(line.size(), close + 2));
            }
        } else {
            std::size_t space = line.find(' ');
            std::size_t sw = space == std::string_view::npos ? 0 : space;
            option.Switch = std::string(line.substr(0, sw));
            rest = line.substr(std::min(line.size(), sw + 1));
        }
        option.Label = std::string(trimBlanks(rest));
        // Surplus options are still read, so that the main loop does not take them for keys.
        if (static_cast<int>(def.Options.size()) < kMaxOptions)
            def.Options.push_back(std::move(option));
    }
}

void readRadioButtons(LineSource& src, ToolDefinition& def) {
    bool first = true;
    bool groupKept = false;  // false while the current group is beyond the limit
    while (!src.atEnd()) {
        std::string_view line = src.significant();
        if (iequalsAscii(line, "ENDRADIOBUTTONS.")) return;
        // The line that ends the file without the closing keyword is not used.
        if (src.atEnd() || line.empty()) return;
        // The first line opens a group with or without ":", so no button can come before a group.
        // Its first character is dropped either way.
        if (first || line.front() == ':') {
            first = false;
            groupKept = static_cast<int>(def.RadioGroups.size()) < kMaxRadioGroups;
            if (groupKept) def.RadioGroups.push_back({std::string(line.substr(1)), {}});
            continue;
        }
        // Without this, the buttons of a group over the limit would land in the last group that
        // was kept.
        if (!groupKept) continue;
        auto& buttons = def.RadioGroups.back().Buttons;
        if (static_cast<int>(buttons.size()) >= kMaxRadioButtons) continue;
        std::size_t space = line.find(' ');
        std::size_t sw = space == std::string_view::npos ? 0 : space;
        buttons.push_back({std::string(line.substr(0, sw)),
                           std::string(trimBlanks(line.substr(std::min(line.size(), sw + 1))))});
    }
}

bool contains(const std::string& upper, std::string_view key) {
    return upper.find(key) != std::string::npos;
}

}  // namespace

// The first matching branch takes the line, and most keys match anywhere in it, so the order of
// the tests matters: a template holding "PROGRAM=" is still read as PARAMETERS. The syntax
// patterns come from the raw line right after their keyword, which keeps any "#" or ";" in them. A
// repeated plain key overwrites the earlier value, while repeated blocks add to their lists.
void parseToolDefinition(std::string_view text, ToolDefinition& def) {
    // Set aside because the reset below, which clears what an earlier parse left, would wipe the
    // user's settings too.
    ToolUserSettings keep = std::move(def.settings);
    def = ToolDefinition{};
    def.settings = std::move(keep);

    LineSource src(text);
    while (!src.atEnd()) {
        std::string_view line = src.significant();
        // Only for matching keys; values are taken from `line`, so their case survives.
        std::string u = upperAscii(line);
        if (contains(u, "NAME=")) def.Name = valueOf(line);
        else if (contains(u, "PARAMETERS=")) def.Parameters = valueOf(line);
        else if (contains(u, "CALLTYPE=")) def.CallType = enumValue(line);
        else if (contains(u, "ERRORFILEOUTPUT=")) def.ErrorFileOutput = enumValue(line);
        else if (contains(u, "ERRORFILEEXTENSION=")) def.ErrorFileExtension = valueOf(line).substr(0, 4);
        else if (contains(u, "INTOSOURCEEXTENSION=")) def.IntoSourceExtension = valueOf(line).substr(0, 4);
        else if (contains(u, "INTOSOURCENUMBHEADERLINES=")) countValue(line, def.IntoSourceHeaderLines);
        else if (contains(u, "INTOSOURCEEACHERRNUMBLINES=")) countValue(line, def.IntoSourceLinesPerError);
        else if (u == "ERRORSYNTAX:") def.ErrorSyntax = std::string(trimSpaces(src.physical()));
        else if (u == "WARNINGSYNTAX:") def.WarningSyntax = std::string(trimSpaces(src.physical()));
        else if (u == "FATALSYNTAX:") def.FatalSyntax = std::string(trimSpaces(src.physical()));
        else if (u == "NOTESYNTAX:") def.NoteSyntax = std::string(trimSpaces(src.physical()));
        else if (u == "OPTIONS:") readOptions(src, def);
        else if (u == "RADIO BUTTONS:") readRadioButtons(src, def);
        else if (contains(u, "ERRORTYPE=")) def.ErrorType = enumValue(line);
        else if (contains(u, "PROGRAM=")) def.DefaultProgram = valueOf(line);
        else if (contains(u, "PACKAGE=")) def.Package = valueOf(line);
        else if (contains(u, "INCLUDEVARIABLE=")) def.IncludeVariable = valueOf(line);
        else if (contains(u, "EXTENSIONS=")) def.SourceExtensions = extensionList(valueOf(line));
    }
}

// Directories and other non-regular files are refused before `def` is touched. An empty file
// counts as read: it clears the definition fields and returns true.
bool readToolDefinitionFile(const std::filesystem::path& file, ToolDefinition& def) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    // Sized from the file (read up to the limit), not the limit itself: a
    // buffer of the limit would be cleared for every file at start-up.
    const std::uintmax_t onDisk = std::filesystem::file_size(file, ec);
    const std::size_t want = ec ? kMaxDefinitionBytes
                                : static_cast<std::size_t>(std::min<std::uintmax_t>(onDisk, kMaxDefinitionBytes));
    std::string text;
    text.resize(want);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Cuts the buffer to the bytes that arrived, so a short read leaves no zero padding for the
    // parser.
    text.resize(static_cast<std::size_t>(in.gcount()));
    parseToolDefinition(text, def);
    return true;
}

}  // namespace toolchain
