// The hot-key text shown beside a menu entry for each key name that has one
// (the twenty cursor and editing keys have none). Lookups ignore letter case.
#include "ui/key_text_table.h"

#include "ui/name_compare.h"

namespace ui {

namespace {

// Gives the text a menu shows for a key name, such as "Shift+F8" for SHIFTF8. The table is
// constant, and lookupKeyText walks it from the top and returns the first row whose name matches.
// The language file parser calls it after the key name has been resolved to a key code, so this
// table affects what is displayed and not which key works. The names mix cases (ALT3, Alt4,
// ALTEqual), so they can only be compared without regard to case.
constexpr KeyTextRow kRows[] = {
    {"ALTA", "Alt+A"},
    {"ALTB", "Alt+B"},
    {"ALTC", "Alt+C"},
    {"ALTD", "Alt+D"},
    {"ALTE", "Alt+E"},
    {"ALTF", "Alt+F"},
    {"ALTG", "Alt+G"},
    {"ALTH", "Alt+H"},
    {"ALTI", "Alt+I"},
    {"ALTJ", "Alt+J"},
    {"ALTK", "Alt+K"},
    {"ALTL", "Alt+L"},
    {"ALTM", "Alt+M"},
    {"ALTN", "Alt+N"},
    {"ALTO", "Alt+O"},
    {"ALTP", "Alt+P"},
    {"ALTQ", "Alt+Q"},
    {"ALTR", "Alt+R"},
    {"ALTS", "Alt+S"},
    {"ALTT", "Alt+T"},
    {"ALTU", "Alt+U"},
    {"ALTV", "Alt+V"},
    {"ALTW", "Alt+W"},
    {"ALTX", "Alt+X"},
    {"ALTY", "Alt+Y"},
    {"ALTZ", "Alt+Z"},
    {"ALT1", "Alt+1"},
    {"ALT2", "Alt+2"},
    {"ALT3", "Alt+3"},
    {"Alt4", "Alt+4"},
    {"Alt5", "Alt+5"},
    {"ALT6", "Alt+6"},
    {"ALT7", "Alt+7"},
    {"Alt8", "Alt+8"},
    {"Alt9", "Alt+9"},
    {"Alt0", "Alt+0"},
    {"F1", "F1"},
    {"F2", "F2"},
    {"F3", "F3"},
    {"F4", "F4"},
    {"F5", "F5"},
    {"F6", "F6"},
    {"F7", "F7"},
    {"F8", "F8"},
    {"F9", "F9"},
    {"F10", "F10"},
    {"SHIFTF1", "Shift+F1"},
    {"SHIFTF2", "Shift+F2"},
    {"SHIFTF3", "Shift+F3"},
    {"SHIFTF4", "Shift+F4"},
    {"SHIFTF5", "Shift+F5"},
    {"SHIFTF6", "Shift+F6"},
    {"SHIFTF7", "Shift+F7"},
    {"SHIFTF8", "Shift+F8"},
    {"SHIFTF9", "Shift+F9"},
    {"SHIFTF10", "Shift+F10"},
    {"CTRLF1", "Ctrl+F1"},
    {"CTRLF2", "Ctrl+F2"},
    {"CTRLF3", "Ctrl+F3"},
    {"CTRLF4", "Ctrl+F4"},
    {"CTRLF5", "Ctrl+F5"},
    {"CTRLF6", "Ctrl+F6"},
    {"CTRLF7", "Ctrl+F7"},
    {"CTRLF8", "Ctrl+F8"},
    {"CTRLF9", "Ctrl+F9"},
    {"CTRLF10", "Ctrl+F10"},
    {"ALTF1", "Alt+F1"},
    {"ALTF2", "Alt+F2"},
    {"ALTF3", "Alt+F3"},
    {"ALTF4", "Alt+F4"},
    {"ALTF5", "Alt+F5"},
    {"ALTF6", "Alt+F6"},
    {"ALTF7", "Alt+F7"},
    {"ALTF8", "Alt+F8"},
    {"ALTF9", "Alt+F9"},
    {"ALTF10", "Alt+F10"},
    {"ALTEqual", "Alt+ ="},
    {"ALTMINUS", "Alt+ -"},
    {"ALTBACK", "Alt+BkSp"},
    {"ESC", "ESC"},
    {"CTRLENTER", "Ctrl+Enter"},
    {"GRAYMINUS", "Gray -"},
    {"GRAYPLUS", "Gray +"},
    {"CTRLINS", "Ctrl+Ins"},
    {"SHIFTINS", "Shift+Ins"},
    {"CTRLDEL", "Ctrl+Del"},
    {"SHIFTDEL", "Shift+Del"},
    {"CTRLHOME", "Ctrl+Home"},
    {"CTRLEND", "Ctrl+End"},
    {"CTRLPRTSC", "Ctrl+Prtsc"},
    {"NOKEY", ""},
};

}  // namespace

// A view of the constant array, valid for the whole run.
std::span<const KeyTextRow> keyTextTable() { return kRows; }

// Returns the text for display, not a key code: "altequal" gives "Alt+ =". Blanks around the name
// must already be gone.
std::optional<std::string_view> lookupKeyText(std::string_view name) {
    // A linear scan; the rows are grouped by kind of key, not sorted by name.
    for (const auto& row : kRows)
        if (namesEqual(name, row.name)) return row.text;
    // No row is an expected result for a valid key. The parser then keeps the key code and leaves
    // the hot-key text unset.
    return std::nullopt;
}

}  // namespace ui
