/*
 * Runs the option commands of the menus: each one opens a dialog or a file box on the shared
 * settings record, and the changed record is then carried into the running program where that is
 * needed. The dialogs write straight into r_.settings, so nothing here holds a second working
 * copy. takeSettings is the common step after a read configuration, a colour change or the editor
 * options. saved_ is a snapshot taken after a successful read or save, and atQuit compares it with
 * the live record to see whether anything is left to store. Start-up therefore has to call
 * rememberSavedOptions once its settings are in place.
 */
#include "app/options/options_controller.h"
#include "app/settings/options_at_exit.h"

#include "app/options/colors_dialog.h"
#include "app/macros/key_macros.h"
#include "app/options/option_dialogs.h"
#include "app/settings/settings_effects.h"
#include "app/settings/tool_user_settings.h"
#include "app/settings/user_config_dir.h"
#include "asmtools/asm_editor.h"
#include "asmtools/edit_window.h"
#include "text/strings.h"
#include "toolchain/tool_options_dialog.h"
#include "tv/desktop.h"
#include "tv/message_box.h"

namespace app {

// OptionsRecords is copied, but its members are references, so the records, the host and the tools
// menu must all outlive the controller.
OptionsController::OptionsController(tv::Program& program, Host& host, OptionsRecords records,
                                     ui::ToolsMenuController& toolsMenu)
    : program_(program), host_(host), r_(records), toolsMenu_(toolsMenu) {}

// The handlers capture this, so the table must not run them once the controller is gone. The first
// seven commands share optionDialog and are told apart by the code passed on to it.
void OptionsController::addCommands(CommandDispatcher& table) {
    for (tv::CommandCode c : {cmd::Parameters, cmd::OptionsDirectories, cmd::OptionsMouse, cmd::OptionsColors,
                              cmd::OptionsEditor, cmd::OptionsHeuristicScan, cmd::OptionsPreferences})
        table.add(c, [this](tv::CommandCode code) { optionDialog(code); });
    table.add(cmd::OptionsSaveConfig, [this](tv::CommandCode) { saveConfig(); });
    table.add(cmd::OptionsReadConfig, [this](tv::CommandCode) { readConfig(); });
    table.add(cmd::OptionsAssembler, [this](tv::CommandCode) { toolOptions(toolchain::ToolKind::Assembler); });
    table.add(cmd::OptionsLinker, [this](tv::CommandCode) { toolOptions(toolchain::ToolKind::Linker); });
    table.add(cmd::OptionsCompiler, [this](tv::CommandCode) { toolOptions(toolchain::ToolKind::Compiler); });
    table.add(cmd::OptionsPrograms, [this](tv::CommandCode) { toolchain::runProgramsDialog(program_, r_.programs); });
    table.add(cmd::OptionsTools, [this](tv::CommandCode) { toolsMenu_.toolsDialog(program_); });
}

// Can be run again at any time, since it derives everything from the record. The editor settings
// go in before the focused window chooses its source kind, because that choice reads the new
// extensions.
void OptionsController::takeSettings() {
    IdeSettings& s = r_.settings;
    program_.setPalette(appPaletteOf(s.palette));
    applyEditorSettings(s, r_.editorSettings, r_.sourceTools);
    applySchedulerSettings(s, r_.scheduler);
    // The table is replaced as a whole through the reference, so a macro that is gone from the
    // settings is gone from the editors too.
    r_.keystrokeMacros = keystrokeMacrosOf(s.keyMacros);
    clampSelectedTools(s, r_.tools);
    toolsMenu_.rebuildTools();
    toolsMenu_.refreshRecentFiles();
    // The focused window's kind follows the (new) highlight extensions.
    if (tv::Desktop* d = program_.desktop())
        if (auto* w = dynamic_cast<asmtools::EditWindow*>(d->current()); w && w->asmEditor())
            w->asmEditor()->chooseSourceKind();
    // Drawn at the next pass through the event loop, not now: during start-up
    // the files are not loaded yet.
    program_.redrawAll();
    program_.invalidate();
}

// Directories, mouse, heuristic scan and run parameters need nothing after the dialog, as their
// blocks are changed in place. Colours, editor options and preferences also have to be applied to
// the running program.
void OptionsController::optionDialog(tv::CommandCode c) {
    IdeSettings& s = r_.settings;
    switch (c) {
    case cmd::Parameters:
        runParametersBox(program_, s.runParameters);
        break;
    case cmd::OptionsDirectories:
        runDirectoriesDialog(program_, s.directories);
        break;
    case cmd::OptionsMouse:
        runMouseOptionsDialog(program_, s.mouse);
        break;
    case cmd::OptionsColors:
        // After OK or either default the source colours follow the palette
        // and every view draws anew; the screen is refreshed in any case.
        if (runColorsDialog(program_, s.palette)) takeSettings();
        program_.redrawScreen();
        break;
    case cmd::OptionsEditor: {
        runEditorOptionsDialog(program_, s.editor);
        // The dialog's result is ignored because Cancel settles the block too. Settling it here
        // yields the working values, which the dialog function does not return; the background
        // character is needed from them.
        const EditorWorkingValues v = settleEditorBlock(s.editor);
        takeSettings();
        if (program_.desktop()) program_.desktop()->setBackgroundChar(v.backgroundChar);
        break;
    }
    case cmd::OptionsHeuristicScan:
        runHeuristicScanDialog(program_, s.heuristicScan);
        break;
    case cmd::OptionsPreferences: {
        // Taken before the dialog can overwrite the field. It shows whether the size changed and
        // is also the size to fall back to when the terminal refuses the new one.
        const std::uint16_t before = s.preferences.screenSize;
        if (!runPreferencesDialog(program_, s.preferences, s.editing)) break;
        applyEditorSettings(s, r_.editorSettings, r_.sourceTools);
        if (s.preferences.screenSize != before) host_.applyScreenSizeOption(before);
        break;
    }
    default:
        break;
    }
}

void OptionsController::toolOptions(toolchain::ToolKind kind) {
    IdeSettings& s = r_.settings;
    // A reference into the settings, so a choice made in the dialog lands in the record directly.
    // Any kind other than assembler or linker selects the compiler's field.
    std::uint16_t& selected = kind == toolchain::ToolKind::Assembler ? s.selectedAssembler
                              : kind == toolchain::ToolKind::Linker  ? s.selectedLinker
                                                                     : s.selectedCompiler;
    toolchain::runToolOptions(program_, r_.tools.of(kind), selected,
                              [&s, kind](int index) -> toolchain::ToolUserSettings& {
                                  return userSettingsOf(s, kind, index);
                              });
}

void OptionsController::saveConfig() {
    const std::optional<std::string> name =
        host_.chooseConfigFile("Save Config", configSavePlace(r_.configFile, text::withSlash(text::currentDirectory()),
                                                             r_.programDir, r_.userDir));
    if (!name || name->empty()) return;
    // The record's palette is the one the application draws with (takeSettings).
    const ConfigSaveResult r = saveConfigFile(*name, r_.settings);
    // A failed save leaves the snapshot alone, so the options still count as changed at quit. A
    // message may come with either outcome, hence the two kinds of box.
    if (r.saved) saved_ = r_.settings;
    if (r.message.empty()) return;
    tv::messageBox(program_, r.message, (r.saved ? tv::mfInformation : tv::mfWarning) | tv::mfOKButton);
}

void OptionsController::readConfig() {
    const std::optional<std::string> name =
        host_.chooseConfigFile("Read Config", r_.programDir + std::string(kConfigFileName));
    if (!name || name->empty()) return;
    const ConfigReadResult r = readConfigFromMenu(*name, r_.settings, r_.configFile);
    if (!r.message.empty()) tv::messageBox(program_, r.message, tv::mfError | tv::mfOKButton);
    // The program takes the record over, and the snapshot moves, only after a read without error.
    // A message alone does not stop this.
    if (r.error == ConfigError::None) {
        takeSettings();
        saved_ = r_.settings;
    }
}

// The save used at quit. Unlike saveConfig it asks for no name, and it adopts the file as the
// current configuration file if there was none.
bool OptionsController::saveOptions(const std::string& fileName) {
    const ConfigSaveResult r = saveConfigFile(fileName, r_.settings);
    if (r.saved) {
        saved_ = r_.settings;
        // The exit update writes the marks and recent files there too.
        if (r_.configFile.fileName.empty()) r_.configFile.fileName = fileName;
    }
    if (!r.message.empty())
        tv::messageBox(program_, r.message, (r.saved ? tv::mfInformation : tv::mfWarning) | tv::mfOKButton);
    return r.saved;
}

// With autosave on, the quit goes ahead whatever saveOptions returns; a message from the save is
// still shown. Otherwise Cancel is the one answer that stops the quit. After Yes or No the
// snapshot is set to the live record, so a second call finds no difference and does not ask again.
bool OptionsController::atQuit() {
    if (!optionsDiffer(r_.settings, saved_)) return true;
    const std::string place =
        configSavePlace(r_.configFile, text::withSlash(text::currentDirectory()), r_.programDir, r_.userDir);
    if (r_.settings.editing.autosaveOptions) {
        saveOptions(place);
        return true;
    }
    const tv::CommandCode answer = tv::messageBox(program_, r_.messages[ui::MessageId::SaveChangedOptions],
                                                  tv::mfConfirmation | tv::mfYesNoCancel);
    if (answer == tv::cmCancel) return false;
    if (answer == tv::cmYes) saveOptions(place);
    saved_ = r_.settings;  // asked once
    return true;
}

}  // namespace app
