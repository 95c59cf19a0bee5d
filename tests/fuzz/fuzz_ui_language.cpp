// Fuzz target: the language-file reader over arbitrary bytes. Whatever it
// returns must be a consistent tree: placeholder blocks inside their lists,
// and tool and recent-file updates must work on it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ui/language_file.h"
#include "ui/menu_tree.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ui::LanguageInputs in;
    in.verbose = size > 0 && (data[0] & 1);
    in.recentFiles.names = {"/a/very/long/path/to/some/file.asm", "", "b.asm", "", ""};
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto r = ui::parseLanguageFile(bytes, in);
    auto* menus = std::get_if<ui::LanguageMenus>(&r);
    if (!menus) return 0;
    for (const auto& block : {menus->placeholders.tools, menus->placeholders.recentFiles}) {
        if (!block) continue;
        const auto& list = ui::blockEntries(menus->tree, *block);
        if (block->first + block->count > list.size()) std::abort();
    }
    ui::rebuildToolEntries(menus->tree, menus->placeholders,
                           {{"x", "", "", 1}, {"y", "", "", 2}, {"z", "", "", 0}});
    ui::RecentFileList none;
    ui::updateRecentFileEntries(menus->tree, menus->placeholders, none);
    ui::rebuildToolEntries(menus->tree, menus->placeholders, ui::defaultUserTools());
    ui::updateRecentFileEntries(menus->tree, menus->placeholders, in.recentFiles);
    (void)ui::findHotKey(menus->tree, ui::KeyCode{0x5400});
    return 0;
}
