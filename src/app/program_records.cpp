/*
 * Builds the starting records, filling in the menus and the file lookup.
 */
#include "app/program_records.h"

#include <filesystem>

namespace app {

ProgramRecords defaultRecords() {
    ProgramRecords r;
    r.menus = ui::builtinLanguageMenus(ui::LanguageInputs{});
    r.fileExists = [](const std::string& name) {
        // With an error code, exists returns false on failure instead of throwing.
        std::error_code ec;
        return std::filesystem::exists(name, ec);
    };
    return r;
}

}  // namespace app
