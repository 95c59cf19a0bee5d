// The reader of ZARN.LNG: turns the file's bytes into the menu tree, the
// status-line keys and the places of the tool and recent-file entries.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ui/menu_tree.h"
#include "ui/message_texts.h"
#include "ui/recent_files.h"
#include "ui/status_keys.h"
#include "ui/user_tools.h"

namespace ui {

constexpr std::string_view kLanguageFileName = "ZARN.LNG";
constexpr std::string_view kNoEndMessage =
    "Error reading menustrings from language file: No !END indicator.";
constexpr std::size_t kLanguageLineMax = 255;

// A remark on one line of the file (an unknown name, a statement that breaks
// the menu structure and was skipped). Collected only when verbose.
struct LanguageDiagnostic {
    std::size_t line = 0;  // 1-based
    std::string message;
    bool operator==(const LanguageDiagnostic&) const = default;
};
std::string formatDiagnostic(const LanguageDiagnostic& d);

struct LanguageMenus {
    MenuTree tree;
    StatusKeys statusKeys;
    MenuPlaceholders placeholders;
    // The language-file flag: true when the menus and status keys come from
    // the file. False when it could not be opened or held no menu section;
    // the tree then holds the built-in menus.
    bool languageFileRead = false;
    bool toolsPlaceholder = false;  // the menus hold "$TOOLS"
    // The texts of the !MESSAGES section, the built-in ones where it gives none.
    MessageTexts messages = builtinMessageTexts();
    std::vector<LanguageDiagnostic> diagnostics;
};

// The section began but the file ended before "!END": start-up writes the
// message and ends the program with the exit code.
struct LanguageFileError {
    std::string message{kNoEndMessage};
    int exitCode = 1;
    std::vector<LanguageDiagnostic> diagnostics;
};

using LanguageReadResult = std::variant<LanguageMenus, LanguageFileError>;

struct LanguageInputs {
    std::vector<UserTool> tools = defaultUserTools();
    RecentFileList recentFiles;
    bool verbose = false;
};

// Parses the contents of a language file.
LanguageReadResult parseLanguageFile(std::string_view bytes, const LanguageInputs& in);

// The built-in menus, as when no language file can be opened.
LanguageMenus builtinLanguageMenus(const LanguageInputs& in);

// Reads ZARN.LNG (any letter case) from the program directory; a file that
// cannot be opened gives the built-in menus.
LanguageReadResult readLanguageFile(const std::filesystem::path& programDir,
                                    const LanguageInputs& in);

}  // namespace ui
