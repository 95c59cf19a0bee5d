// The program-wide records that live beside the application object: built
// once by main (or by a test) and handed to whoever needs them.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/settings/config_file.h"
#include "app/files/file_window_table.h"
#include "app/settings/ide_settings.h"
#include "app/project/project_state.h"
#include "asmtools/source_tools_context.h"
#include "term/multiplexer.h"
#include "editor/editor_context.h"
#include "toolchain/build_flags.h"
#include "toolchain/compiler_search_dirs.h"
#include "toolchain/dos_command.h"
#include "toolchain/error_window.h"
#include "toolchain/programs_dialog.h"
#include "toolchain/tool_definition.h"
#include "tv/history.h"
#include "ui/language_file.h"
#include "utils/help_state.h"

namespace app {

struct ProgramRecords {
    IdeSettings settings = defaultSettings();
    ConfigFileState configFile;    // the configuration file last read
    FileWindowTable fileWindows;
    // The menu tree, status keys and the places of the tool and recent-file
    // entries, from the language file or built in.
    ui::LanguageMenus menus;
    // Assemblers, linkers, compilers: the definitions. Their user settings
    // live in settings.toolSettings (see app/tool_user_settings.h).
    toolchain::ToolTables tools;
    toolchain::BuildFlags buildFlags;  // assembled and linked since the last edit
    toolchain::ErrorWindowState errorWindow;
    toolchain::CompilerSearchDirs compilerSearchDirs;  // each compiler's own header directories, asked once
    editor::EditorContext editorContext;       // shared by every editor, with the search settings
    asmtools::SourceToolsContext sourceTools;  // source kind, colours, error mark, worksheets, scheduler
    utils::HelpState help;                     // the help window and the topic search
    tv::HistoryStore history;      // the input lines' remembered entries; one per program
    toolchain::ProgramPaths programs = toolchain::defaultProgramPaths();  // not kept in ZARN.CFG
    std::string lastDosCommand{toolchain::kInitialDosCommand};
    std::string programDir;        // ends in "/"
    std::string userDir;           // an installed program's ~/.config/zarn/; "" in the build tree
    std::string tempDir;           // ends in "/"
    bool verbose = false;
    // tmux or screen between Zarn and the terminal (main finds out).
    term::Multiplexer multiplexer = term::Multiplexer::None;
    // Start-up messages for boxes on the desktop (the configuration file's).
    std::vector<std::string> startupNotices;
    bool projectOpen = false;      // kept equal to project.open
    ProjectState project;
    // Does a file of this name exist? Used for the NONAME names.
    std::function<bool(const std::string&)> fileExists;
};

// The records with the built-in menus and the real file system.
ProgramRecords defaultRecords();

}  // namespace app
