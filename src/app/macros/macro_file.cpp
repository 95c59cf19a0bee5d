/*
 * Builds the table of text macros from the macro file and inserts the sections that belong to a
 * pressed key. loadMacroFile finds the file, parses it and fills the editor context;
 * insertTextMacros later takes both table and file name from that context, so nothing matches
 * until loading has succeeded.
 */
#include "app/macros/macro_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "editor/text_editor.h"
#include "ui/key_name_table.h"
#include "ui/name_compare.h"

namespace app {

namespace {

constexpr std::string_view kMacroStart = "[MAC]";

// Splits off the next line; false at the end of the text.
bool nextLine(std::string_view& text, std::string_view& line) {
    if (text.empty()) return false;
    const std::size_t end = text.find('\n');
    // Without a line feed, the length npos takes all that is left, and the emptied rest ends the
    // next call.
    line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
}

// The key line up to and including its first space, cut to the field.
std::string sectionNameOf(std::string_view keyLine) {
    const std::size_t space = keyLine.find(' ');
    // The space stays in the name: "F5 header" gives "F5 ".
    if (space != std::string_view::npos) keyLine = keyLine.substr(0, space + 1);
    return std::string(keyLine.substr(0, kMacroSectionNameMax));
}

}  // namespace

std::vector<MacroEntry> parseMacroFile(std::string_view text) {
    std::vector<MacroEntry> entries;
    std::string_view line;
    while (nextLine(text, line)) {
        // Comments start with ";" and so never start with "[MAC]" either.
        if (!line.starts_with(kMacroStart)) continue;
        std::string_view keyLine = line;
        std::string_view next;
        // The line after the marker is used up whatever it holds, so a second marker there is a
        // key line and opens no block. A marker on the last line serves as its own key line.
        if (nextLine(text, next)) keyLine = next;
        if (entries.size() >= kMaxTextMacros) continue;
        MacroEntry e;
        e.sectionName = sectionNameOf(keyLine);
        if (const auto code = ui::lookupKeyName(e.sectionName)) e.keyCode = *code;
        entries.push_back(std::move(e));
    }
    return entries;
}

std::string macroFilePath(const std::string& programDir) {
    namespace fs = std::filesystem;
    const std::string exact = programDir + std::string(kMacroFileName);
    std::error_code ec;
    if (fs::is_regular_file(exact, ec)) return exact;
    // Errors go to ec instead of being thrown; a directory that cannot be read ends the search,
    // and the exact name is returned.
    for (fs::directory_iterator it(programDir.empty() ? "." : programDir, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (ui::namesEqual(it->path().filename().string(), kMacroFileName) && it->is_regular_file(ec))
            return programDir + it->path().filename().string();
    }
    return exact;
}

void loadMacroFile(const std::string& programDir, editor::EditorContext& context, std::ostream& out) {
    // Cleared before the file is opened, so a failed load leaves no entries from an earlier one.
    context.textMacros.clear();
    context.macroFileName = macroFilePath(programDir);
    // Binary mode keeps any CR, which nextLine then strips.
    std::ifstream in(context.macroFileName, std::ios::binary);
    if (!in) {
        out << '\n' << kMacroFileNotFound << context.macroFileName << '\n';
        return;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (MacroEntry& e : parseMacroFile(text)) context.textMacros.push_back({e.keyCode, std::move(e.sectionName)});
}

bool insertTextMacros(editor::TextEditor& editor, term::KeyCode key) {
    // Key 0 marks entries whose line named no key; without this test it would match all of them.
    if (term::value(key) == 0) return false;
    bool matched = false;
    const editor::EditorContext& ctx = editor.context();
    // A copy: inserting must not depend on the table staying put.
    const std::vector<editor::TextMacro> macros = ctx.textMacros;
    // Every section the key inserts is one undo step.
    const editor::EditorCore::StepScope step(editor.core());
    // There is no stop at the first match: sections sharing a key are all inserted, in table
    // order.
    for (const editor::TextMacro& m : macros) {
        if (m.key != key) continue;
        editor.core().insertMacroSection(ctx.macroFileName, m.section);
        matched = true;
    }
    return matched;
}

}  // namespace app
