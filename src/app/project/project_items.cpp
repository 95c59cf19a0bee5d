// The project's items: adding, deleting, moving and opening them, and their
// local options and descriptions.
#include "app/project/project_controller.h"

#include <filesystem>

#include "app/ide_application.h"
#include "tv/button.h"
#include "tv/cluster.h"
#include "tv/dialog.h"
#include "tv/file_dialog.h"
#include "tv/input_box.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/message_box.h"
#include "tv/static_text.h"
#include "text/strings.h"
#include "toolchain/source_includes.h"
#include "toolchain/tool_build_actions.h"

namespace app {

namespace {

namespace fs = std::filesystem;

constexpr std::uint8_t kItemHistory = 100;
// This only filters what the dialog lists. addItem doesn't test against it: a name that matches no
// pattern here can still be added, with the type itemTypeForName gives it.
constexpr std::string_view kItemWildcard = "*.asm;*.s;*.S;*.c;*.o;*.a";


}  // namespace

// --- items -----------------------------------------------------------------------

std::optional<std::string> ProjectController::runAddItemDialog(const std::string& directory) {
    tv::FileDialog dialog(text::withSlash(directory) + std::string(kItemWildcard), "Add Item", "~N~ame", tv::fdOKButton,
                          kItemHistory, &records_.history);
    const tv::CommandCode c = app_.execView(dialog);
    // Both commands count as a choice; whatever else ends the dialog is a cancel.
    if (c == tv::cmFileOpen || c == tv::cmOK) return dialog.fileName();
    return std::nullopt;
}

void ProjectController::addItems() {
    ProjectState& p = records_.project;
    if (!p.open) return;
    // The dialog comes back after each file until Cancel, in the directory
    // of the file added last.
    std::string dir = p.directory();
    // A project that is full already, or gets full in this loop, falls through to the message
    // below; Cancel returns from inside without one.
    while (p.image.items.size() < kProjectItemLimit) {
        const std::optional<std::string> chosen = app_.environment().chooseProjectItem(app_, dir);
        if (!chosen) return;
        const std::string path = fullPath(*chosen);
        // The result is not needed: a refused file has had its message, and the dialog comes back
        // so that another can be chosen. The directory moves on for a refused file as well.
        addItem(path);
        dir = fs::path(path).parent_path().string();
    }
    app_.showError(std::string(kProjectFull));
}

// Expects a full path, as the duplicate test compares it with the full paths of the items. All
// checks come before the first change, so a refused file leaves the project and its modified flag
// untouched.
bool ProjectController::addItem(const std::string& path) {
    ProjectState& p = records_.project;
    // Checked here as well as in addItems, because this method can be called on its own.
    if (p.image.items.size() >= kProjectItemLimit) {
        app_.showError(std::string(kProjectFull));
        return false;
    }
    // Built on its own it would be linked in twice (or not assemble at
    // all), and Make follows the includes anyway.
    if (toolchain::isIncludeFileName(path, true)) {
        app_.showError(fs::path(path).filename().string() + std::string(kIncludeFileItem));
        return false;
    }
    const std::string stored = storedItemName(p.directory(), path);
    // The limit applies to the stored name, not the full path: a file deep below the project's
    // directory can have a path over 80 bytes and still fit once it is relative. A longer name
    // would make encodeProject fail for the whole project.
    if (stored.size() > kProjectPathField) {
        app_.showError(std::string(kNameTooLong) + path);
        return false;
    }
    // Items are compared by resolved path, so a file is found whether its item stores a relative
    // or an absolute name.
    for (const ProjectItem& item : p.image.items)
        if (projectItemPath(p.directory(), item) == path) {
            app_.showError(std::string(kAlreadyInProject) + path);
            return false;
        }
    ProjectItem item;
    item.fileName = stored;
    item.type = itemTypeForName(path);
    // Objects and libraries have no build step of their own, so they start unmarked.
    item.needsAssembling = isBuiltItem(item.type);
    p.image.items.push_back(std::move(item));
    p.modified = true;
    itemsChanged();
    // The new item is always the last, hence size - 1. The window may be closed, in which case
    // there is no list to focus.
    if (ProjectWindow* w = window()) w->list()->focusItemNum(static_cast<int>(p.image.items.size()) - 1);
    return true;
}

void ProjectController::deleteItem() {
    ProjectState& p = records_.project;
    const int i = focusedItem();
    // focusedItem gives a negative number when no item can be acted on, so this test must come
    // before the index is used.
    if (!p.open || i < 0) return;
    const std::string name = p.image.items[static_cast<std::size_t>(i)].fileName;
    if (tv::messageBox(app_, "Delete " + name + " from the project?", tv::mfConfirmation | tv::mfYesNo) != tv::cmYes)
        return;
    p.image.items.erase(p.image.items.begin() + i);
    p.modified = true;
    itemsChanged();
}

// Exchanges the two items and doesn't shift those between: with A B C D, moving 0 to 3 gives D B C
// A. The project list only asks for neighbours, where both come to the same. Equal or outside
// positions change nothing and don't mark the project modified.
void ProjectController::moveItem(int from, int to) {
    auto& items = records_.project.image.items;
    const int n = static_cast<int>(items.size());
    if (from < 0 || to < 0 || from >= n || to >= n || from == to) return;
    std::swap(items[static_cast<std::size_t>(from)], items[static_cast<std::size_t>(to)]);
    records_.project.modified = true;
    itemsChanged();
}

void ProjectController::openItem(int index) {
    ProjectState& p = records_.project;
    if (index < 0 || index >= static_cast<int>(p.image.items.size())) return;
    const ProjectItem& item = p.image.items[static_cast<std::size_t>(index)];
    const std::string path = projectItemPath(p.directory(), item);
    // With an error code the test reports a failing file system as "not a regular file" instead of
    // throwing.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        app_.showError(toolchain::fileNotFoundText(path));
        return;
    }
    // Only items that are compiled or assembled open in an editor window; the type set in the item
    // decides, not the file's extension.
    if (!isBuiltItem(item.type)) {
        app_.showError("Not a source file: " + path);
        return;
    }
    if (!app_.showFile(path)) app_.beep();
}

// Shows the item's fields and writes them back only after OK, so after Cancel the caller's item is
// unchanged. The dialog owns its controls; the plain pointers kept here are valid as long as `d`
// lives.
bool ProjectController::runItemDialog(ProjectItem& item) {
    const tv::Rect bounds = tv::centredOnDesktop(app_, 64, 17);
    auto d = std::make_unique<tv::Dialog>(bounds, "Local options");
    d->add(std::make_unique<tv::StaticText>(tv::Rect(2, 1, 62, 2), "File: " + item.fileName));
    // The buttons stand in the order of ProjectItemType's values, 0 to 3, because the type is set
    // and read back as the button's number. A new type needs its button at the matching place.
    auto* type = d->add(std::make_unique<tv::RadioButtons>(
        tv::Rect(3, 3, 20, 7), std::vector<std::string>{"~S~ource", "~O~bject", "~L~ibrary", "~C~ source"}));
    d->add(std::make_unique<tv::Label>(tv::Rect(2, 2, 10, 3), "~T~ype", type));
    auto* flag = d->add(std::make_unique<tv::CheckBoxes>(tv::Rect(22, 3, 50, 4),
                                                         std::vector<std::string>{"~N~eeds assembling"}));
    auto* dir = d->add(std::make_unique<tv::InputLine>(tv::Rect(3, 8, 61, 9), static_cast<int>(kProjectPathField)));
    d->add(std::make_unique<tv::Label>(tv::Rect(2, 7, 62, 8), "O~b~ject directory (empty: beside the source)", dir));
    auto* sw = d->add(
        std::make_unique<tv::InputLine>(tv::Rect(3, 10, 61, 11), static_cast<int>(kProjectLocalOptionsField)));
    d->add(std::make_unique<tv::Label>(tv::Rect(2, 9, 40, 10), "~A~ssembler switches of this item", sw));
    auto* text = d->add(
        std::make_unique<tv::InputLine>(tv::Rect(3, 12, 61, 13), static_cast<int>(kProjectDescriptionField)));
    d->add(std::make_unique<tv::Label>(tv::Rect(2, 11, 40, 12), "~D~escription", text));
    d->add(std::make_unique<tv::Button>(tv::Rect(40, 14, 50, 16), "O~k~", tv::cmOK, tv::bfDefault));
    d->add(std::make_unique<tv::Button>(tv::Rect(52, 14, 62, 16), "Cancel", tv::cmCancel, tv::bfNormal));
    type->setValue(static_cast<std::uint16_t>(item.type));
    flag->setValue(item.needsAssembling ? 1 : 0);
    dir->setData(item.objectDir);
    sw->setData(item.localOptions);
    text->setData(item.description);
    type->select();
    if (app_.execView(*d) != tv::cmOK) return false;
    // The clamp keeps the cast within the four named types.
    item.type = static_cast<ProjectItemType>(std::min<std::uint16_t>(type->value(), 3));
    item.needsAssembling = (flag->value() & 1) != 0;
    item.objectDir = dir->data();
    item.localOptions = sw->data();
    item.description = text->data();
    return true;
}

void ProjectController::localOptions() {
    ProjectState& p = records_.project;
    const int i = focusedItem();
    if (!p.open || i < 0) return;
    // The dialog works on a copy, so the project changes only once the edit is accepted and
    // differs from the stored item.
    ProjectItem item = p.image.items[static_cast<std::size_t>(i)];
    if (!app_.environment().editItemOptions(app_, item)) return;
    // Whatever the environment returns, the strings are cut to their field widths in bytes. A
    // longer one would make encodeProject refuse the whole file at the next save. The min means
    // resize never pads.
    item.objectDir.resize(std::min(item.objectDir.size(), kProjectPathField));
    item.localOptions.resize(std::min(item.localOptions.size(), kProjectLocalOptionsField));
    item.description.resize(std::min(item.description.size(), kProjectDescriptionField));
    // OK without a change must not mark the project modified. The comparison comes after the cut,
    // so text that differs only beyond the field's end counts as unchanged.
    if (item == p.image.items[static_cast<std::size_t>(i)]) return;
    p.image.items[static_cast<std::size_t>(i)] = std::move(item);
    p.modified = true;
    itemsChanged();
}

bool ProjectController::runDescriptionDialog(std::string& text) {
    return tv::inputBox(app_, "Description", "~D~escription", text, static_cast<int>(kProjectDescriptionField)) ==
           tv::cmOK;
}

void ProjectController::description() {
    ProjectState& p = records_.project;
    const int i = focusedItem();
    if (!p.open || i < 0) return;
    ProjectItem item = p.image.items[static_cast<std::size_t>(i)];
    std::string text = item.description;
    if (!app_.environment().editItemDescription(app_, text)) return;
    // Cut to the field before the comparison, for the same reasons as in localOptions.
    text.resize(std::min(text.size(), kProjectDescriptionField));
    if (text == p.image.items[static_cast<std::size_t>(i)].description) return;
    p.image.items[static_cast<std::size_t>(i)].description = text;
    p.modified = true;
    itemsChanged();
}

// Changes `options` only when OK comes with a valid number of jobs; Cancel at any round returns
// false and leaves them alone.
bool ProjectController::runProjectOptionsDialog(ProjectOptions& options) {
    const tv::Rect bounds = tv::centredOnDesktop(app_, 50, 11);
    auto d = std::make_unique<tv::Dialog>(bounds, "Project options");
    auto* output = d->add(std::make_unique<tv::RadioButtons>(
        tv::Rect(3, 2, 35, 4), std::vector<std::string>{"~P~rogram", "Static ~l~ibrary (ar)"}));
    d->add(std::make_unique<tv::Label>(tv::Rect(2, 1, 20, 2), "~O~utput", output));
    auto* jobs = d->add(std::make_unique<tv::InputLine>(tv::Rect(3, 6, 10, 7), 3));
    d->add(std::make_unique<tv::Label>(tv::Rect(2, 5, 48, 6), "~J~obs at once (0: one per core)", jobs));
    d->add(std::make_unique<tv::Button>(tv::Rect(24, 8, 34, 10), "O~k~", tv::cmOK, tv::bfDefault));
    d->add(std::make_unique<tv::Button>(tv::Rect(36, 8, 46, 10), "Cancel", tv::cmCancel, tv::bfNormal));
    output->setValue(options.library ? 1 : 0);
    jobs->setData(std::to_string(options.jobs));
    output->select();
    // After a bad number the same dialog runs again, so what the user entered is still there to be
    // corrected.
    for (;;) {
        if (app_.execView(*d) != tv::cmOK) return false;
        const std::string text = jobs->data();
        int n = 0;
        // Length and digits are checked before std::stoi, which would throw on empty text or an
        // overflow. "007" gives 7, "12a" fails on its letter, and "300" converts but fails the
        // limit of 255, the most that the single byte for the jobs can hold.
        bool ok = !text.empty() && text.size() <= 3;
        for (char c : text) ok = ok && c >= '0' && c <= '9';
        if (ok) n = std::stoi(text);
        if (ok && n <= 255) {
            options.library = output->value() == 1;
            options.jobs = n;
            return true;
        }
        app_.showError("Jobs: a number from 0 to 255");
    }
}

void ProjectController::projectOptions() {
    ProjectState& p = records_.project;
    if (!p.open) return;
    ProjectOptions options = projectOptionsOf(p.image);
    if (!app_.environment().editProjectOptions(app_, options)) return;
    // The options are derived from the image, so they are compared with a fresh copy from it. When
    // nothing differs, or setProjectOptions returns false, the project is not marked modified.
    if (options == projectOptionsOf(p.image) || !setProjectOptions(p.image, options)) return;
    p.modified = true;
    itemsChanged();
}

}  // namespace app
