/*
 * Shows the open project as a window with a heading row and a scrolling list of its items. Rows
 * are built from the live ProjectState each time they are drawn; the list keeps only their number,
 * so refresh must follow a change in the item count. The list changes no items itself: keys and
 * selection go to the ProjectWindowOwner, which edits the project.
 */
#include "app/project/project_window.h"

#include <algorithm>

#include "app/project/project_commands.h"
#include "term/keys.h"
#include "tv/scroll_bar.h"
#include "tv/static_text.h"

namespace app {

namespace {

// Widths without the space that column() adds. The heading and the rows both use them, which keeps
// the two aligned.
constexpr std::size_t kTypeWidth = 8, kFileWidth = 28, kDirWidth = 18;

// The heading in the window's normal text colour.
class ProjectHeading : public tv::StaticText {
public:
    using tv::StaticText::StaticText;
    tv::Palette getPalette() const override { return tv::Palette("\x06", 1); }
};

constexpr char kProjectListPalette[] = {6, 7, 7, 5};

// Cuts or pads to exactly `width` bytes and adds a space, so a long text never touches the next
// column: "C" at width 8 gives 9 bytes.
std::string column(std::string_view text, std::size_t width) {
    std::string s(text.substr(0, width));
    s.resize(width, ' ');
    return s + ' ';
}

}  // namespace

std::string_view projectItemTypeName(ProjectItemType type) {
    switch (type) {
        case ProjectItemType::Source: return "Source";
        case ProjectItemType::Object: return "Object";
        case ProjectItemType::CSource: return "C";
        default: return "Library";
    }
}

std::string projectItemRow(const ProjectItem& item) {
    // The star shows only on items with a build step, so a library whose flag is set stays
    // unmarked.
    const bool mark = isBuiltItem(item.type) && item.needsAssembling;
    return std::string(mark ? "* " : "  ") + column(projectItemTypeName(item.type), kTypeWidth) +
           column(item.fileName, kFileWidth) + column(item.objectDir.empty() ? "." : item.objectDir, kDirWidth) +
           item.description;
}

std::string projectHeadingRow() {
    // One column more: the list's rows start after a margin.
    return "   " + column("Type", kTypeWidth) + column("File", kFileWidth) + column("Object dir", kDirWidth) +
           "Description";
}

ProjectList::ProjectList(const tv::Rect& bounds, tv::ScrollBar* vScrollBar, const ProjectState& project,
                         ProjectWindowOwner& owner)
    : tv::ListViewer(bounds, 1, nullptr, vScrollBar), project_(project), owner_(owner) {
    growMode = tv::gfGrowHiX | tv::gfGrowHiY;
    refresh();
}

void ProjectList::refresh() {
    // Read before setRange, which may move the focus, so that the list stays at the same row
    // number.
    const int before = focused();
    setRange(static_cast<int>(project_.image.items.size()));
    focusItemNum(before);
    drawView();
}

std::string ProjectList::getText(int item, int) const {
    const auto& items = project_.image.items;
    // Tested against the items themselves, since the range can lag behind them until the next
    // refresh.
    if (item < 0 || item >= static_cast<int>(items.size())) return {};
    return projectItemRow(items[static_cast<std::size_t>(item)]);
}

bool ProjectList::selectItem(int item) {
    if (item < 0 || item >= range()) return false;
    owner_.openItem(item);
    return true;
}

void ProjectList::handleEvent(tv::Event& event) {
    if (event.what == tv::evKeyDown) {
        const term::KeyCode k = event.key.code;
        const int f = focused();
        // The event is cleared before the owner acts, so the key is used up by the time the
        // command runs.
        auto command = [&](tv::CommandCode c) {
            clearEvent(event);
            owner_.projectCommand(c);
        };
        if (k == term::kbIns) return command(projectcmd::AddItem);
        if (k == term::kbDel) return command(projectcmd::DeleteItem);
        if (k == term::kbCtrlO) return command(projectcmd::LocalOptions);
        if (k == term::kbCtrlD) return command(projectcmd::Description);
        if (k == term::kbCtrlT) {
            clearEvent(event);
            owner_.projectOptions();
            return;
        }
        if ((k == term::kbCtrlUp || k == term::kbCtrlDown) && range() > 1) {
            const int to = k == term::kbCtrlUp ? f - 1 : f + 1;
            // Cleared before the edge test: Ctrl+Up on row 0 gives -1 and does nothing, but the
            // key doesn't reach the base class either.
            clearEvent(event);
            if (to < 0 || to >= range()) return;
            owner_.moveItem(f, to);
            // The focus follows the moved item, so pressing the key again carries the same item
            // further.
            focusItemNum(to);
            drawView();
            return;
        }
    }
    tv::ListViewer::handleEvent(event);
}

tv::Palette ProjectList::getPalette() const {
    return tv::Palette(kProjectListPalette, sizeof kProjectListPalette);
}

// Keeps references to the project and, through the list, to the owner, so both must outlive the
// window. Inside the frame the first row is the heading and the list takes the rest.
ProjectWindow::ProjectWindow(const tv::Rect& bounds, const ProjectState& project, ProjectWindowOwner& owner)
    : tv::Window(bounds, "Project: " + project.name(), tv::wnNoNumber), project_(project) {
    paletteKind = tv::WindowPalette::Cyan;
    helpCtx = kHcProjectWindow;
    tv::Rect r = getExtent();
    r.grow(-1, -1);
    auto heading = std::make_unique<ProjectHeading>(tv::Rect(r.a.x, r.a.y, r.b.x, r.a.y + 1), projectHeadingRow());
    heading->growMode = tv::gfGrowHiX;
    add(std::move(heading));
    tv::ScrollBar* bar = standardScrollBar(true, true);
    list_ = add(std::make_unique<ProjectList>(tv::Rect(r.a.x, r.a.y + 1, r.b.x, r.b.y), bar, project, owner));
    list_->select();
}

int ProjectWindow::focusedItem() const {
    // An empty list has no item to act on, whatever number focused() holds; -1 tells callers so.
    if (!list_ || list_->range() == 0) return -1;
    return list_->focused();
}

void ProjectWindow::refresh() {
    // The name comes from the project's file name, which may have changed since the window was
    // made.
    setTitle("Project: " + project_.name());
    if (list_) list_->refresh();
    drawView();
}

tv::Rect projectWindowBounds(const tv::Rect& desktopExtent) {
    tv::Rect r = desktopExtent;
    // At most ten rows from the top of the desktop: two for the frame, one for the heading and
    // seven for items. A lower desktop is used whole.
    r.b.y = std::min(r.b.y, r.a.y + 10);
    return r;
}

}  // namespace app
