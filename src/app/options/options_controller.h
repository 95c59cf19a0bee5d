// Options and settings: the option dialogs and run parameters, the Colors
// dialog, the tool option and Programs dialogs, the Tools dialog, "~S~ave
// config" and "~R~ead config", and taking a settings record into the running
// program.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "app/settings/config_file.h"
#include "app/controller.h"
#include "app/settings/ide_settings.h"
#include "asmtools/scheduler_column.h"
#include "asmtools/source_tools_context.h"
#include "editor/editor_context.h"
#include "toolchain/programs_dialog.h"
#include "toolchain/tool_definition.h"
#include "tv/program.h"
#include "ui/message_texts.h"
#include "ui/tools_menu_controller.h"

namespace app {

// The records the options read and change.
struct OptionsRecords {
    IdeSettings& settings;
    ConfigFileState& configFile;
    const toolchain::ToolTables& tools;
    editor::EditorSettings& editorSettings;
    asmtools::SourceToolsContext& sourceTools;
    toolchain::ProgramPaths& programs;
    const std::string& programDir;
    const std::string& userDir;  // an installed program's user directory, or ""
    asmtools::SchedulerRecord& scheduler;
    std::vector<editor::KeystrokeMacro>& keystrokeMacros;  // the editors' table, from the settings
    const ui::MessageTexts& messages;
};

class OptionsController : public Controller {
public:
    // What the options need of the application around them.
    class Host {
    public:
        virtual ~Host() = default;
        // Sets the screen size option, falling back to `fallback` when the
        // terminal cannot take it.
        virtual void applyScreenSizeOption(std::uint16_t fallback) = 0;
        // The file dialog of the configuration commands: the chosen full
        // name, nothing after Cancel.
        virtual std::optional<std::string> chooseConfigFile(const std::string& title, const std::string& start) = 0;
    };

    OptionsController(tv::Program& program, Host& host, OptionsRecords records, ui::ToolsMenuController& toolsMenu);

    void addCommands(CommandDispatcher& table) override;
    // The settings record into the running program: palette, editor
    // settings, source colours, the scheduler's processor, tool choices,
    // tool and recent-file entries.
    void takeSettings();
    // The options as they are now count as saved (after start-up).
    void rememberSavedOptions() { saved_ = r_.settings; }
    // At quit: with "Auto~s~ave options" on, changed options are saved;
    // with it off, the user is asked once. False when the quit is cancelled.
    bool atQuit();

private:
    tv::Program& program_;
    Host& host_;
    OptionsRecords r_;
    ui::ToolsMenuController& toolsMenu_;
    IdeSettings saved_;  // the options as last read or saved
    bool saveOptions(const std::string& fileName);

    void optionDialog(tv::CommandCode c);
    void toolOptions(toolchain::ToolKind kind);
    void saveConfig();
    void readConfig();
};

}  // namespace app
