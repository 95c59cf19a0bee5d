// "~S~ave config" and "~R~ead config", and taking a settings record into the
// running program.
#include <filesystem>

#include "app/config_file.h"
#include "app/ide_application.h"
#include "app/settings_effects.h"
#include "asmtools/asm_editor.h"
#include "asmtools/edit_window.h"
#include "text/strings.h"
#include "tv/desktop.h"
#include "tv/file_dialog.h"
#include "tv/input_line.h"
#include "tv/message_box.h"

namespace app {

namespace {

constexpr std::uint8_t kConfigHistory = 100;

}  // namespace

void IdeApplication::takeSettings() {
    IdeSettings& s = records_.settings;
    setPalette(appPaletteOf(s.palette));
    applyEditorSettings(s, records_.editorContext.settings, records_.sourceTools);
    clampSelectedTools(s, records_.tools);
    toolsMenu_.rebuildTools();
    toolsMenu_.refreshRecentFiles();
    // The focused window's kind follows the (new) highlight extensions.
    if (desktop())
        if (auto* w = dynamic_cast<EditWindow*>(desktop()->current()); w && w->asmEditor())
            w->asmEditor()->chooseSourceKind();
    // Drawn at the next pass through the event loop, not now: during start-up
    // the files are not loaded yet.
    redrawAll();
    invalidate();
}

std::optional<std::string> IdeApplication::runConfigFileDialog(const std::string& title, const std::string& start) {
    if (configFileDialog) return configFileDialog(title, start);
    const std::filesystem::path p(start);
    const std::string dir = p.has_parent_path() ? text::withSlash(p.parent_path().string()) : std::string();
    tv::FileDialog dialog(dir + "*.CFG", title, "~N~ame", tv::fdOKButton, kConfigHistory, &records_.history);
    if (tv::InputLine* line = dialog.nameLine()) line->setData(p.filename().string());
    const tv::CommandCode c = execView(dialog);
    if ((c != tv::cmOK && c != tv::cmFileOpen) || dialog.fileName().empty()) return std::nullopt;
    return dialog.fileName();
}

void IdeApplication::saveConfig() {
    const std::optional<std::string> name =
        runConfigFileDialog("Save Config", configSaveDefault(records_.configFile, text::withSlash(text::currentDirectory())));
    if (!name || name->empty()) return;
    // The record's palette is the one the application draws with (takeSettings).
    const ConfigSaveResult r = saveConfigFile(*name, records_.settings);
    if (r.message.empty()) return;
    tv::messageBox(*this, r.message, (r.saved ? tv::mfInformation : tv::mfWarning) | tv::mfOKButton);
}

void IdeApplication::readConfig() {
    const std::optional<std::string> name =
        runConfigFileDialog("Read Config", records_.programDir + std::string(kConfigFileName));
    if (!name || name->empty()) return;
    const ConfigReadResult r = readConfigFromMenu(*name, records_.settings, records_.configFile);
    if (!r.message.empty()) showError(r.message);
    if (r.error == ConfigError::None) takeSettings();
}

}  // namespace app
