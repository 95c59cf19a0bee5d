// The project window: one row per item (needs-assembling mark, type, file,
// object directory, description) under a heading row, on the model of the
// Errors/Warnings window. Enter or a double click opens the item's file;
// Ins, Del, Ctrl+O and Ctrl+D ask for add, delete, local options and
// description; Ctrl+Up and Ctrl+Down move the focused item (the first item
// is the main file).
#pragma once
#include <string>

#include "app/project/project_state.h"
#include "tv/list_viewer.h"
#include "tv/window.h"

namespace app {

// The window's help topic; it has no hint, so the status line shows the
// project key set while the window is current.
inline constexpr tv::HelpCtx kHcProjectWindow{1300};

// What the window asks of the program that owns the project.
class ProjectWindowOwner {
public:
    virtual ~ProjectWindowOwner() = default;
    virtual void openItem(int index) = 0;
    virtual void moveItem(int from, int to) = 0;
    virtual void projectCommand(tv::CommandCode command) = 0;
    // Ctrl+T: the project's output and jobs.
    virtual void projectOptions() {}
};

// The columns of one row, cut or padded to fixed widths.
std::string projectItemRow(const ProjectItem& item);
std::string projectHeadingRow();
std::string_view projectItemTypeName(ProjectItemType type);

class ProjectList : public tv::ListViewer {
public:
    ProjectList(const tv::Rect& bounds, tv::ScrollBar* vScrollBar, const ProjectState& project,
                ProjectWindowOwner& owner);
    std::string getText(int item, int maxWidth) const override;
    bool selectItem(int item) override;
    void handleEvent(tv::Event& event) override;
    tv::Palette getPalette() const override;
    // Takes the item count again after the items changed.
    void refresh();

private:
    const ProjectState& project_;
    ProjectWindowOwner& owner_;
};

class ProjectWindow : public tv::Window {
public:
    ProjectWindow(const tv::Rect& bounds, const ProjectState& project, ProjectWindowOwner& owner);
    ProjectList* list() const { return list_; }
    // The focused item, -1 when the project has none.
    int focusedItem() const;
    void refresh();

private:
    const ProjectState& project_;
    ProjectList* list_ = nullptr;
};

// The window's place: the full width of the desktop, its top rows.
tv::Rect projectWindowBounds(const tv::Rect& desktopExtent);

}  // namespace app
