// The Project menu and the project window's commands: open, save and close
// a project (with its desktop), add, delete, describe, reorder and set the
// local options of items, and the project's make, build all and run.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/controller.h"
#include "app/project/project_build.h"
#include "app/project/project_commands.h"
#include "app/project/project_window.h"
#include "tv/commands.h"

namespace app {

class IdeApplication;
struct ProgramRecords;

inline constexpr std::string_view kProjectNotSaved = "Error - could not save project!";
inline constexpr std::string_view kCouldNotStoreProjectDesktop = "Could not store project with desktop!";
inline constexpr std::string_view kCouldNotOpenProjectDesktop = "Could not open project desktop file";
inline constexpr std::string_view kErrorReadingProjectDesktop = "Error reading project desktop file";
inline constexpr std::string_view kNotAProjectFile = "Not a Zarn project file: ";
inline constexpr std::string_view kCouldNotCreateProject = "Could not create project file ";
inline constexpr std::string_view kProjectFull = "A project holds at most 4000 items.";
inline constexpr std::string_view kNameTooLong = "Name too long for the project file: ";
inline constexpr std::string_view kAlreadyInProject = "Already in the project: ";
inline constexpr std::string_view kIncludeFileItem =
    " is an include file: the items that include it are made again when it changes.";
// Bigger than any project file (its desktop stream included) can be.
inline constexpr std::size_t kProjectFileMaxBytes = 4u << 20;

// How a close came about: the Close command closes all file windows
// afterwards, opening another project closes them at once, quitting leaves
// them to the quit.
enum class ProjectCloseMode { Command, BeforeOpen, Quit };

// Is this a project file name (extension ".apf" in any case)?
bool isProjectFileName(std::string_view name);
// The item type a file's extension suggests: .o/.obj objects, .a/.lib/.so
// libraries, sources otherwise.
ProjectItemType itemTypeForName(std::string_view name);
// The name an item stores: relative to the project's directory when the
// file lies below it, else the full path.
std::string storedItemName(const std::string& projectDir, const std::string& fullPath);

class ProjectController : public Controller, public ProjectWindowOwner {
public:
    ProjectController(IdeApplication& app, ProgramRecords& records);

    void addCommands(CommandDispatcher& table) override;
    void dispatch(tv::CommandCode c);
    void openProject();
    // Opens (or creates) the project file `name`; false when it could not.
    bool openProjectFile(const std::string& name);
    // Save project: the dialog, then the file. False when cancelled or failed.
    bool saveProject(bool showWindowAfter = true);
    // Writes the project to `fileName`; false after the error box.
    bool writeProject(const std::string& fileName);
    // False when the user cancelled at the save question.
    bool closeProject(ProjectCloseMode mode);
    void showWindow();
    void addItems();
    // Adds one file; false (after a message) when it cannot be added.
    bool addItem(const std::string& fullPath);
    void deleteItem();
    void localOptions();
    void description();
    void build(tv::CommandCode c);
    // From the idle pass: when the project window comes to the front, the
    // marks of sources saved since their assembly are set.
    void idle();

    // The project window when it is on the desktop.
    ProjectWindow* window() const;
    bool windowIsCurrent() const;

    void openItem(int index) override;
    void moveItem(int from, int to) override;
    void projectCommand(tv::CommandCode command) override;
    void projectOptions() override;

    // The real dialogs, which the program's surroundings (IdeEnvironment)
    // run: the project file of Open or Save project, a file to add as an
    // item, an item's local options and its description. Each is false or
    // empty after Cancel.
    std::optional<std::string> runProjectFileDialog(const std::string& title, const std::string& start, bool save);
    std::optional<std::string> runAddItemDialog(const std::string& directory);
    bool runItemDialog(ProjectItem& item);
    bool runDescriptionDialog(std::string& text);
    bool runProjectOptionsDialog(ProjectOptions& options);

private:
    IdeApplication& app_;
    ProgramRecords& records_;
    ProjectWindow* window_ = nullptr;
    bool wasCurrent_ = false;

    void createWindow();
    void removeWindow();
    void itemsChanged();
    void setOpenFlag(bool open);
    int focusedItem() const;
    ProjectBuildContext buildContext() const;
    bool hasCItems() const;
};

}  // namespace app
