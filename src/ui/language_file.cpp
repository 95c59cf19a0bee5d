/*
 * Turns the bytes of the language file into menus, status-line keys and messages.
 * parseLanguageFile splits the bytes into lines, cuts the comments and, from "!MENUS" on, feeds
 * each line to a SectionParser, which remembers between lines whether it is inside a menu or
 * submenu. When feed returns false at "!END", finish hands over the collected tree. Without such a
 * section the built-in menus are used, and a section still open at the end of the file is an
 * error. The messages are read in a second pass over the same bytes.
 */
#include "ui/language_file.h"

#include <algorithm>
#include <optional>

#include "text/strings.h"
#include "ui/builtin_menus.h"
#include "ui/command_name_table.h"
#include "ui/key_name_table.h"
#include "ui/key_text_table.h"

namespace ui {

namespace {

// The language file's blanks: the space and every control byte but NUL.
constexpr std::string_view kBlanks =
    "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x10"
    "\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F\x20";

// For a line of nothing but blanks find_first_not_of gives npos; std::min turns that into the
// size, so substr returns an empty view instead of throwing.
std::string_view trimLeft(std::string_view s) { return s.substr(std::min(s.size(), s.find_first_not_of(kBlanks))); }

std::string_view trim(std::string_view s) { return text::trim(s, kBlanks); }

// Hot-key texts that some commands always show, whatever their key field says.
std::optional<std::string_view> fixedHotKeyText(CommandCode c) {
    // entryLine applies these after the key field, so they replace the displayed text while the
    // key code from the line stays in force.
    switch (c) {
        case cmd::EditUndo: return "Alt+BkSp";
        case cmd::EditRedo: return "Ctrl+K Z";
        case cmd::EditBlockComment: return "Ctrl+K G";
        case cmd::EditBlockUncomment: return "Ctrl+K J";
        case cmd::SearchPlaceBookmark0: return "Ctrl+K 1";
        case cmd::placeBookmark(1): return "Ctrl+K 2";
        case cmd::placeBookmark(2): return "Ctrl+K 3";
        // Two command names share this code, SEARCHPLACEBOOKMARK9 and SEARCHJUMPTOBOOKMARK, so
        // entries of either name get this text.
        case cmd::SearchPlaceBookmark9: return "Ctrl+Q n";
        case cmd::SearchClearBookmark: return "Ctrl+Q M n";
        case cmd::SearchClearAllBookmarks: return "Ctrl+Q M A";
        case cmd::SearchSaveBookmarks: return "Ctrl+Q M S";
        default: return std::nullopt;
    }
}

// One physical line with its comment removed.
struct Line {
    // A view into the caller's bytes, not a copy.
    std::string_view text;   // before the first "#" or ";"
    // Tells a comment line from an empty one: inside a menu an empty line ends the menu, a comment
    // line does not.
    bool hadComment = false;
};

// There is no quoting, so a title or entry text cannot contain "#" or ";". "Open : OPENFILE ; x"
// becomes "Open : OPENFILE " with hadComment set.
Line cutComment(std::string_view raw) {
    const auto pos = raw.find_first_of("#;");
    if (pos == std::string_view::npos) return {raw, false};
    return {raw.substr(0, pos), true};
}

// Reads one !MENUS section as a small state machine: between menus, inside a menu, or inside a
// submenu of it. Submenus do not nest. It keeps references to the inputs and the diagnostics list,
// so both must outlive it.
class SectionParser {
public:
    SectionParser(const LanguageInputs& in, std::vector<LanguageDiagnostic>& diags)
        : in_(in), diags_(diags) {}

    // Feeds one line of the section; false once "!END" has been read.
    bool feed(std::size_t lineNo, const Line& line) {
        line_ = lineNo;
        if (!inMenu_) return feedTitle(line);
        return feedEntry(line);
    }

    // Moves the tree out, so it may be called only once, after feed has returned false. The places
    // are stored as indices and therefore stay right after the move.
    LanguageMenus finish() {
        LanguageMenus out;
        out.tree = std::move(tree_);
        out.statusKeys = statusKeys_;
        out.placeholders = places_;
        out.languageFileRead = true;
        out.toolsPlaceholder = places_.tools.has_value();
        return out;
    }

private:
    void note(std::string message) {
        if (in_.verbose) diags_.push_back({line_, std::move(message)});
    }

    // Needs an open menu. While a submenu is open its head is the last entry of the menu, because
    // additions go into the submenu; back() depends on that. Appending to the list may invalidate
    // references into it.
    std::vector<MenuEntry>& currentList() {
        auto& entries = tree_.menus.back().entries;
        return inSubmenu_ ? entries.back().submenu : entries;
    }

    // "~F~ile : FILEMENU" gives the title "~F~ile" and help context 14. A line without a colon
    // still opens a menu, with the whole line as its title.
    bool feedTitle(const Line& line) {
        const auto t = trim(line.text);
        // Blank lines and comment lines between menus are skipped, also
        // indented ones: a user expects spacing between menus to be free.
        if (t.empty()) return true;
        if (t == "!END") return false;
        Menu m;
        const auto colon = t.find(':');
        if (colon == std::string_view::npos) {
            note("title line without ':' and command name");
            m.title = std::string(t);
        } else {
            m.title = std::string(trim(t.substr(0, colon)));
            const auto name = trim(t.substr(colon + 1));
            const auto found = lookupCommandName(name);
            if (!found.found) note("unknown command name '" + std::string(name) + "'");
            m.helpCtx = found.found ? found.helpCtx : HelpCtx{0};
        }
        // The menu is added before it has entries, since currentList works on the last menu;
        // endMenu removes it again if it stays empty.
        tree_.menus.push_back(std::move(m));
        inMenu_ = true;
        inSubmenu_ = false;
        lastWasEntryLine_ = false;
        return true;
    }

    bool feedEntry(const Line& line) {
        // A comment starting in the first column is skipped without ending the menu.
        if (line.hadComment && line.text.empty()) return true;
        const auto t = trim(line.text);
        // Must come before the line is handled: the pending entry is the last of the current list
        // only until something is added or a submenu closes.
        if (t != "$SUB") settleHeaderlessZero();
        // A blank line ends the menu, and so does an indented comment, whose leading blanks remain
        // as text. The next non-blank line is then read as a title.
        if (t.empty()) {
            endMenu();
            return true;
        }
        if (t == "!END") {
            endMenu();
            return false;
        }
        if (t == "*") {
            currentList().push_back(MenuEntry::separator());
            lastWasEntryLine_ = false;
        } else if (t == "$SUB") {
            startSubmenu();
        } else if (t == "$ENDSUB") {
            if (!inSubmenu_) note("$ENDSUB without $SUB ignored");
            else closeSubmenu();
            lastWasEntryLine_ = false;
        } else if (t == "$TOOLS") {
            placeBlock(places_.tools, toolEntries(in_.tools), "$TOOLS");
        } else if (t == "$RECENTFILES") {
            placeBlock(places_.recentFiles, recentFileEntries(in_.recentFiles), "$RECENTFILES");
        } else {
            entryLine(t);
        }
        return true;
    }

    void startSubmenu() {
        if (inSubmenu_) {
            note("$SUB inside a submenu ignored");
        } else if (!lastWasEntryLine_) {
            note("$SUB must follow an entry line; ignored");
        } else {
            // The entry just read becomes the head of the submenu. It keeps its text, key code and
            // help context, but loses its own command and hot-key text.
            MenuEntry& head = currentList().back();
            head.kind = EntryKind::Submenu;
            head.command = cmd::Submenu;
            head.hotKeyText.clear();
            inSubmenu_ = true;
        }
        zeroPending_ = false;
        lastWasEntryLine_ = false;
    }

    // True when the recent-file place (which may hold no entries) lies in
    // the list given; such a list is kept even when empty.
    bool holdsPlace(std::size_t menu, std::optional<std::size_t> submenu) const {
        // Without a submenu index a place anywhere in the menu counts; with one, the place must
        // lie in that very submenu.
        for (const auto& p : {places_.tools, places_.recentFiles})
            if (p && p->menu == menu && (!submenu || p->submenu == submenu)) return true;
        return false;
    }

    void closeSubmenu() {
        auto& entries = tree_.menus.back().entries;
        inSubmenu_ = false;
        if (entries.back().submenu.empty() &&
            !holdsPlace(tree_.menus.size() - 1, entries.size() - 1)) {
            note("submenu without entries left out");
            // Only the last entry is removed, so the indices recorded for earlier places do not
            // shift.
            entries.pop_back();
        }
    }

    void endMenu() {
        // The submenu goes first, because dropping an empty one can leave the menu itself empty.
        if (inSubmenu_) closeSubmenu();
        if (tree_.menus.back().entries.empty() && !holdsPlace(tree_.menus.size() - 1, {})) {
            note("menu without entries left out");
            tree_.menus.pop_back();
        }
        inMenu_ = false;
    }

    // Puts the tool or recent-file entries here; only one place each.
    void placeBlock(std::optional<MenuBlock>& place, std::vector<MenuEntry> entries,
                    std::string_view keyword) {
        lastWasEntryLine_ = false;
        if (place) {
            note(std::string(keyword) + " given twice; the second one is ignored");
            return;
        }
        auto& list = currentList();
        MenuBlock block;
        block.menu = tree_.menus.size() - 1;
        if (inSubmenu_) block.submenu = tree_.menus.back().entries.size() - 1;
        // Taken before the insertion, so it is the index of the first new entry: with three
        // entries present and two tools, first is 3 and count is 2. A block with count 0 is
        // recorded too.
        block.first = list.size();
        block.count = entries.size();
        list.insert(list.end(), std::make_move_iterator(entries.begin()),
                    std::make_move_iterator(entries.end()));
        place = block;
    }

    // Reads "text ! key : command", where the key part is optional. For "~S~ave ! F2 : SAVEFILE"
    // the text is "~S~ave" and the command cmd::SaveFile with context 17.
    void entryLine(std::string_view t) {
        const auto colon = t.find(':');
        if (colon == std::string_view::npos) {
            note("entry line without ':' and command name skipped");
            lastWasEntryLine_ = false;
            return;
        }
        const auto bang = t.find('!');
        MenuEntry e;
        std::string_view textPart = t.substr(0, colon);
        // A "!" counts only before the first colon; after it, it is part of the command name.
        if (bang != std::string_view::npos && bang < colon) {
            textPart = t.substr(0, bang);
            const auto keyName = trim(t.substr(bang + 1, colon - bang - 1));
            if (auto k = lookupKeyName(keyName)) {
                e.keyCode = *k;
                if (auto txt = lookupKeyText(keyName)) e.hotKeyText = std::string(*txt);
            } else {
                note("unknown key name '" + std::string(keyName) + "'");
            }
        }
        e.text = std::string(trim(textPart));
        const auto name = trim(t.substr(colon + 1));
        const auto found = lookupCommandName(name);
        if (!found.found) note("unknown command name '" + std::string(name) + "'");
        // An unknown name does not drop the line: the entry stays in the menu with
        // cmd::UnknownName.
        e.command = found.command;
        e.helpCtx = found.helpCtx;
        if (auto fixed = fixedHotKeyText(e.command)) e.hotKeyText = std::string(*fixed);
        // Must precede the push_back below, which moves the texts out of e.
        recordStatusKey(e);
        currentList().push_back(std::move(e));
        lastWasEntryLine_ = true;
        // Code 0 marks a menu name, which is valid only if "$SUB" follows, so the decision waits
        // for the next line.
        zeroPending_ = value(found.command) == 0;
    }

    // An entry with a menu name as its command (code 0) must head a
    // submenu; otherwise it would send nothing useful, so it gets the code
    // of an unknown name and does nothing when chosen.
    void settleHeaderlessZero() {
        if (!zeroPending_) return;
        zeroPending_ = false;
        auto& e = currentList().back();
        e.command = cmd::UnknownName;
        note("menu command name on an entry without $SUB: the entry does nothing");
    }

    // If a command appears on several lines, the last one sets the status key.
    void recordStatusKey(const MenuEntry& e) {
        switch (e.command) {
            case cmd::SaveFile: statusKeys_.save = {e.hotKeyText, e.keyCode}; break;
            case cmd::OpenFile: statusKeys_.open = {e.hotKeyText, e.keyCode}; break;
            case cmd::AssembleOrCompileFile: statusKeys_.assemble = {e.hotKeyText, e.keyCode}; break;
            case cmd::Link: statusKeys_.link = {e.hotKeyText, e.keyCode}; break;
            case cmd::ProjectLocalOptions: statusKeys_.projectLocalOptions = e.keyCode; break;
            case cmd::WindowSizeMove: statusKeys_.windowSizeMove = e.keyCode; break;
            default: break;
        }
    }

    const LanguageInputs& in_;
    std::vector<LanguageDiagnostic>& diags_;
    MenuTree tree_;
    StatusKeys statusKeys_;
    MenuPlaceholders places_;
    std::size_t line_ = 0;
    bool inMenu_ = false;
    bool inSubmenu_ = false;
    // True only right after an entry line, the one place where "$SUB" is accepted.
    bool lastWasEntryLine_ = false;
    bool zeroPending_ = false;
};

}  // namespace

std::string formatDiagnostic(const LanguageDiagnostic& d) {
    return std::string(kLanguageFileName) + " line " + std::to_string(d.line) + ": " + d.message;
}

LanguageMenus builtinLanguageMenus(const LanguageInputs&) {
    LanguageMenus out;
    out.tree = builtinMenus();
    out.languageFileRead = false;
    return out;
}

// Returns either the menus or an error, each carrying the diagnostics gathered so far.
LanguageReadResult parseLanguageFile(std::string_view bytes, const LanguageInputs& in) {
    std::vector<LanguageDiagnostic> diags;
    std::optional<LanguageMenus> result;
    std::optional<SectionParser> section;
    std::size_t lineNo = 0;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        auto end = bytes.find('\n', pos);
        // A last line without a newline is still read; pos then passes the end and the loop stops.
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view raw = bytes.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        // Cut before the comment is removed, so a comment sign beyond the limit is not seen.
        if (raw.size() > kLanguageLineMax) raw = raw.substr(0, kLanguageLineMax);
        const Line line = cutComment(raw);
        if (section) {
            if (!section->feed(lineNo, line)) {
                result = section->finish();
                section.reset();
            }
        } else if (trimLeft(line.text) == "!MENUS") {
            // A later section replaces the menus of an earlier one.
            section.emplace(in, diags);
        }
    }
    // An unclosed section fails the whole file, even if an earlier section was complete.
    if (section) return LanguageFileError{std::string(kNoEndMessage), 1, std::move(diags)};
    if (!result) {
        if (in.verbose)
            diags.push_back({lineNo, "no !MENUS section: the built-in menus are used"});
        result = builtinLanguageMenus(in);
    }
    std::vector<MessageDiagnostic> notes;
    parseMessageSection(bytes, result->messages, in.verbose ? &notes : nullptr);
    // Message notes follow the menu notes, so the list is not sorted by line number.
    for (MessageDiagnostic& n : notes) diags.push_back({n.line, std::move(n.message)});
    result->diagnostics = std::move(diags);
    return std::move(*result);
}

}  // namespace ui
