// The file dialog of "~S~ave config" and "~R~ead config".
#include <filesystem>

#include "app/ide_application.h"
#include "text/strings.h"
#include "tv/file_dialog.h"
#include "tv/input_line.h"

namespace app {

namespace {

constexpr std::uint8_t kConfigHistory = 100;

}  // namespace

std::optional<std::string> IdeApplication::runConfigFileDialog(const std::string& title, const std::string& start) {
    const std::filesystem::path p(start);
    const std::string dir = p.has_parent_path() ? text::withSlash(p.parent_path().string()) : std::string();
    tv::FileDialog dialog(dir + "*.CFG", title, "~N~ame", tv::fdOKButton, kConfigHistory, &records_.history);
    if (tv::InputLine* line = dialog.nameLine()) line->setData(p.filename().string());
    const tv::CommandCode c = execView(dialog);
    // Two commands count as a choice; after another one, or with an empty name, the caller gets
    // nullopt and never an empty string.
    if ((c != tv::cmOK && c != tv::cmFileOpen) || dialog.fileName().empty()) return std::nullopt;
    return dialog.fileName();
}

}  // namespace app
