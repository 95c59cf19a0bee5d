/*
 * Copies the menu tree and status keys into the framework's own structures and draws the status
 * line from them. The setters of the status line compare first and redraw only on a change, so
 * they can be called repeatedly at little cost. Drawing is left to the base class unless a hint,
 * the project keys or a notice has to show.
 */
#include "app/screen/app_menus.h"

#include <algorithm>

#include "tv/draw_buffer.h"
#include "tv/program.h"
#include "ui/hints.h"
#include "ui/status_line.h"

namespace app {

namespace {

tv::MenuItem toItem(const ui::MenuEntry& e) {
    tv::MenuItem m;
    if (e.kind == ui::EntryKind::Separator) return tv::MenuItem::separator();
    m.text = e.text;
    m.keyText = e.hotKeyText;
    m.key = e.keyCode;
    m.command = e.command;
    m.helpCtx = e.helpCtx;
    m.disabled = !e.enabled;
    // Calls itself for nested menus, so any depth is carried over.
    for (const auto& s : e.submenu) m.submenu.push_back(toItem(s));
    return m;
}

std::vector<tv::StatusItem> toStatusItems(const std::vector<ui::StatusItem>& items) {
    std::vector<tv::StatusItem> out;
    for (const auto& i : items) out.push_back({i.text, i.keyCode, i.command});
    return out;
}

}  // namespace

tv::Menu toFrameworkMenu(const ui::MenuTree& tree) {
    tv::Menu bar;
    for (const auto& menu : tree.menus) {
        tv::MenuItem title;
        title.text = menu.title;
        title.helpCtx = menu.helpCtx;
        for (const auto& e : menu.entries) title.submenu.push_back(toItem(e));
        bar.items.push_back(std::move(title));
    }
    return bar;
}

std::vector<tv::StatusDef> mainStatusDefs(const ui::StatusKeys& keys, bool languageFileRead, bool cSource) {
    return {tv::StatusDef{0, 0xFFFF, toStatusItems(ui::mainStatusItems(keys, languageFileRead, cSource))}};
}

IdeStatusLine::IdeStatusLine(const tv::Rect& bounds, const ui::StatusKeys& keys, bool languageFileRead)
    : StatusLine(bounds, mainStatusDefs(keys, languageFileRead)), keys_(keys), languageFileRead_(languageFileRead) {}

std::string IdeStatusLine::hint(tv::HelpCtx ctx) const { return std::string(ui::hintFor(ctx)); }

void IdeStatusLine::setProjectKeys(bool on) {
    if (on == projectKeys_) return;
    projectKeys_ = on;
    drawView();
}

void IdeStatusLine::setCompileKeys(bool on) {
    if (on == compileKeys_) return;
    compileKeys_ = on;
    // The definitions are built again because the base class works from them, while draw passes
    // the flag to statusLineContent itself. Both have to agree on the key's text.
    setDefs(mainStatusDefs(keys_, languageFileRead_, on));
    drawView();
}

void IdeStatusLine::setNotice(std::string text) {
    if (text == notice_) return;
    notice_ = std::move(text);
    drawView();
}

void IdeStatusLine::draw() {
    // A note ("Assembled NAME: no errors", "No help topic for ...") stands
    // in place of everything else while it lasts.
    if (!note_.empty() || (shownHint_.empty() && !projectKeys_ && notice_.empty())) {
        StatusLine::draw();
        return;
    }
    const ui::StatusLineContent c = ui::statusLineContent(shownCtx_, projectKeys_, keys_, languageFileRead_, compileKeys_);
    tv::DrawBuffer b(size_.x);
    b.moveChar(0, U' ', getColor(1), size_.x);
    if (!c.hintLine.empty()) {
        b.moveStr(0, c.hintLine, getColor(1));
    } else {
        // Items start in column 1 with two blanks between them; x ends up past the last gap, which
        // the notice placement below relies on. Items whose command is disabled use one colour for
        // text and key alike.
        int x = 1;
        for (const auto& it : c.items) {
            if (it.text.empty()) continue;
            const bool on = commandEnabled(it.command);
            x += b.moveCStr(x, it.text, getColor(on ? 1 : 2), getColor(on ? 3 : 2)) + 2;
        }
        if (!notice_.empty()) {
            // After the keys where it fits, else over them (the notice is
            // what the user reads now); never under the clock's corner.
            const int right = std::max(0, size_.x - 7);
            const int width = std::min(tv::textWidth(notice_), std::max(0, right - 3));
            // The notice needs a bar, a blank and its text. On 80 columns right is 73; a 20 wide
            // notice with x at 40 ends within that and starts at 41. With x at 60 it would need
            // 83, so it moves back to 51 and its text fills columns 53 to 72.
            const int at = x + 1 + width + 2 <= right ? x + 1 : std::max(1, right - width - 2);
            if (width > 0) {
                // Clears the keys it covers up to the end of the row, so that no part of them
                // remains beside the notice.
                if (at < x) b.moveChar(at, U' ', getColor(1), size_.x - at);
                b.moveChar(at, U'\u2502', getColor(1), 1);
                b.moveStr(at + 2, notice_, getColor(3), width);
            }
        }
    }
    writeLine(0, 0, size_.x, 1, b);
}

}  // namespace app
