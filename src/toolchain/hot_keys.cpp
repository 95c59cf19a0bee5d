/*
 * Gives each text the first letter still free and records it in a set shared across one dialog's
 * texts. Earlier texts get first pick, so the order of the loops decides who keeps a contested
 * letter.
 */
#include "toolchain/hot_keys.h"
#include "text/strings.h"

namespace toolchain {
namespace {

using text::upper;

}  // namespace

void addHotKey(std::string& text, std::set<char>& used) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == ' ' || c == '-' || c == '.' || c == '/' || c == '~') continue;
        if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) >= 0x7F) continue;
        char u = upper(c);
        if (used.count(u)) continue;
        used.insert(u);
        // The closing marker goes in first, while `i` still points at the letter: "Run" becomes
        // "R~un", then "~R~un".
        text.insert(i + 1, 1, '~');
        text.insert(i, 1, '~');
        return;
    }
}

void addToolHotKeys(ToolDefinition& def) {
    std::set<char> used{'K', 'M'};
    // Radio buttons come before options and so choose first.
    for (RadioGroup& group : def.RadioGroups)
        for (ToolSwitch& button : group.Buttons) addHotKey(button.Label, used);
    for (ToolSwitch& option : def.Options) addHotKey(option.Label, used);
}

void addNameHotKeys(ToolTable& table) {
    std::set<char> used{'K'};
    for (int i = 0; i < table.count; ++i) addHotKey(table.slots[i].Name, used);
}

}  // namespace toolchain
