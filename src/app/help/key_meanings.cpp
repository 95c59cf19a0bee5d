/*
 * Puts a key press into words for the key test: what the key does, and a note on how the terminal
 * may have altered it. doesOf asks its sources in a fixed order and returns at the first that
 * answers, so a later source shows only when the earlier ones have nothing. Command codes from the
 * editor's key map become text through the table here first and the general command name table
 * second. noteOf works separately, from the character, modifiers and raw bytes. Nothing is cached:
 * the menus are read on each call through a reference, so they must outlive the IdeKeyMeanings
 * object.
 */
#include "app/help/key_meanings.h"

#include <string>

#include "editor/key_maps.h"
#include "term/keys.h"
#include "text/utf8.h"
#include "tv/command_codes.h"
#include "ui/command_name_table.h"

namespace app {

namespace {

// The editor's own commands, as the key test names them.
struct EditorCommandName {
    tv::CommandCode code;
    const char* name;
};
// Searched before the general table, so a code listed here gets the "editor: " wording even if
// that table has it too.
constexpr EditorCommandName kEditorCommands[] = {
    {cmd::CharLeft, "character left"}, {cmd::CharRight, "character right"}, {cmd::WordLeft, "word left"},
    {cmd::WordRight, "word right"}, {cmd::LineStart, "start of line"}, {cmd::LineEnd, "end of line"},
    {cmd::LineUp, "line up"}, {cmd::LineDown, "line down"}, {cmd::PageUp, "page up"},
    {cmd::PageDown, "page down"}, {cmd::TextStart, "start of text"}, {cmd::TextEnd, "end of text"},
    {cmd::NewLine, "new line"}, {cmd::BackSpace, "delete left"}, {cmd::DelChar, "delete character"},
    {cmd::DelWord, "delete word right"}, {cmd::DelStart, "delete to line start"},
    {cmd::DelEnd, "delete to line end"}, {cmd::DelLine, "delete line"}, {cmd::InsMode, "insert/overwrite"},
    {cmd::HideSelect, "hide/show block"}, {cmd::IndentMode, "auto-indent on/off"},
    {cmd::UpperWord, "upper-case word"}, {cmd::LowerWord, "lower-case word"},
    {cmd::CapitaliseWord, "capitalise word"}, {cmd::DupChar, "repeat character above"},
    {cmd::DelWordLeft, "delete word left"}, {cmd::ToggleColumn, "column block on/off"},
    {cmd::WindowTop, "top of window"}, {cmd::WindowBottom, "bottom of window"},
    {cmd::OpenLine, "open line"}, {cmd::SelectAll, "select all"}, {cmd::Nothing527, "nothing"},
    {cmd::Nothing528, "nothing"}, {cmd::LocalMenu, "local menu"}, {cmd::ToggleScheduler, "scheduler column"},
    {cmd::SchedulerResetMode, "scheduler mode"}, {cmd::JumpToDestination, "jump to destination"},
};

std::string withoutTildes(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != '~') out += c;
    return out;
}

// The letter after the first tilde, upper-cased to compare with the Alt letter: "E~x~it" gives
// 'X'. It is 0 when there is no tilde or nothing follows it.
char hotLetter(std::string_view text) {
    const std::size_t at = text.find('~');
    if (at == std::string_view::npos || at + 1 >= text.size()) return 0;
    const char c = text[at + 1];
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

std::string commandName(tv::CommandCode code) {
    for (const EditorCommandName& e : kEditorCommands)
        if (e.code == code) return std::string("editor: ") + e.name;
    // Rows with an empty name are skipped; a code that no row names still gets text, as "command
    // 527".
    for (const ui::CommandNameRow& row : ui::commandNameTable())
        if (row.code == code && !row.name.empty()) {
            const std::string text = withoutTildes(row.menuText);
            return text.empty() ? std::string(row.name) : text + " (" + std::string(row.name) + ")";
        }
    return "command " + std::to_string(tv::value(code));
}

// A menu entry answering to the key, as "Menu|Entry (NAME)".
std::string menuEntryFor(const ui::MenuTree& tree, term::KeyCode code) {
    // Menus are searched in order, each entry before its own submenu and one level deep; the first
    // match wins.
    for (const ui::Menu& menu : tree.menus)
        for (const ui::MenuEntry& e : menu.entries) {
            auto describe = [&](const ui::MenuEntry& entry) {
                std::string name;
                for (const ui::CommandNameRow& row : ui::commandNameTable())
                    if (row.code == entry.command) name = std::string(row.name);
                return withoutTildes(menu.title) + "|" + withoutTildes(entry.text) +
                       (name.empty() ? "" : " (" + name + ")");
            };
            // Code 0 must not match, or a key without a code would be taken for an entry whose
            // keyCode is 0.
            if (e.kind == ui::EntryKind::Command && e.keyCode == code && term::value(code) != 0) return describe(e);
            for (const ui::MenuEntry& s : e.submenu)
                if (s.kind == ui::EntryKind::Command && s.keyCode == code && term::value(code) != 0) return describe(s);
        }
    return {};
}

std::string doesOf(const ui::LanguageMenus& menus, const tv::KeyEvent& key) {
    const term::KeyCode code = key.code;
    const char alt = term::altKeyLetter(code);
    // Said whether or not such a window is open; IdeApplication::handleEvent lets the key travel
    // on when it selects no window.
    if (alt >= '1' && alt <= '9') return std::string("selects window ") + alt;
    // An Alt letter that opens no menu falls through to the menu entries and the editor's keys.
    if (alt >= 'A' && alt <= 'Z')
        for (const ui::Menu& menu : menus.tree.menus)
            if (hotLetter(menu.title) == alt) return "opens the " + withoutTildes(menu.title) + " menu";
    if (std::string entry = menuEntryFor(menus.tree, code); !entry.empty()) return entry;
    if (code == term::kbF1) return "Help (status line)";
    if (code == term::kbF10) return "opens the menu bar (status line)";
    // The state starts at None on each call, so a key is judged as the first of a sequence;
    // afterwards it tells which prefix was pressed.
    editor::PrefixState state = editor::PrefixState::None;
    const editor::KeyMapping m = editor::mapKey(code, key.mods, state);
    if (m.kind == editor::KeyMapping::Kind::Prefix)
        return state == editor::PrefixState::CtrlQ ? "editor: Ctrl+Q prefix, the next key chooses"
                                                   : "editor: Ctrl+K prefix, the next key chooses";
    if (m.kind == editor::KeyMapping::Kind::Command) return commandName(tv::CommandCode(m.command));
    // Control characters and DEL type nothing, nor does a character with Ctrl or Alt held.
    if (key.unicode >= 0x20 && key.unicode != 0x7F && !(key.mods & (term::modCtrl | term::modAlt)))
        return "types \"" + text::encodeUtf8(key.unicode) + "\"";
    return "nothing";
}

std::string noteOf(const tv::KeyEvent& key, term::Multiplexer multiplexer) {
    // A key that already carries a modifier gets no such note.
    if (const char alt = term::eightBitAltKey(key.unicode); alt && key.mods == term::modNone) {
        std::string s = std::string("May be Alt+") + static_cast<char>(alt >= 'a' ? alt - 32 : alt) +
                        " sent as an 8-bit character: set XTerm*metaSendsEscape: true";
        if (multiplexer == term::Multiplexer::Tmux) s += " (or in tmux: set -g allow-passthrough on)";
        return s;
    }
    // From here on the whole raw input must be that single byte; the same key sent as a longer
    // escape sequence gets no note.
    if (key.raw == "\x08")
        return key.code == term::kbCtrlBack
                   ? "BS is Ctrl+Backspace here: this xterm sends Ctrl+H as a sequence of its own."
                   : "xterm sends this BS for Ctrl+Backspace too: here the two cannot be told apart.";
    if (key.raw == "\x09") return "Ctrl+I sends the same byte (distinct only in kitty).";
    if (key.raw == "\x0D")
        return "Ctrl+M sends the same byte; so does Ctrl+Enter where modifiers are not reported "
               "(tmux: set -g extended-keys on).";
    if (key.raw == "\x1B") return "Ctrl+[ sends the same byte (distinct with modifyOtherKeys or kitty).";
    if (key.raw == "\x7F") return "On the Linux console Ctrl+Backspace sends the same byte.";
    return {};
}

}  // namespace

ui::KeyMeaning IdeKeyMeanings::meaningOf(const tv::KeyEvent& key) const {
    return {doesOf(menus_, key), noteOf(key, multiplexer_)};
}

}  // namespace app
