// Turns the menus and status keys of the language file (or the built-in
// ones) into the framework's menu bar data and status line definitions.
#pragma once
#include <chrono>
#include <vector>

#include "tv/menu.h"
#include "tv/status_line.h"
#include "ui/language_file.h"
#include "ui/menu_tree.h"

namespace app {

tv::Menu toFrameworkMenu(const ui::MenuTree& tree);

// The status keys that answer for every help context (the main set).
std::vector<tv::StatusDef> mainStatusDefs(const ui::StatusKeys& keys, bool languageFileRead, bool cSource = false);

// The status line of the program: the keys of the main set, or the hint of
// the focused help context in their place, or the project set while the
// project window is shown (drawn only; the main set keeps answering).
class IdeStatusLine : public tv::StatusLine {
public:
    IdeStatusLine(const tv::Rect& bounds, const ui::StatusKeys& keys, bool languageFileRead);
    void draw() override;
    std::string hint(tv::HelpCtx ctx) const override;
    void setProjectKeys(bool on);
    bool projectKeys() const { return projectKeys_; }
    // The assemble key says " Compile" while the current source is C.
    void setCompileKeys(bool on);
    // A short text after the keys (the live check's message of the cursor
    // line); empty for none. A hint, when one shows, takes its place.
    void setNotice(std::string text);
    const std::string& notice() const { return notice_; }
private:
    ui::StatusKeys keys_;
    bool languageFileRead_;
    bool projectKeys_ = false;
    bool compileKeys_ = false;
    std::string notice_;
};

}  // namespace app
