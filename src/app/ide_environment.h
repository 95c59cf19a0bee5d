// What the application takes from around it: the file dialogs, the programs
// it starts on the terminal's normal screen and the work of each idle pass.
// main gives the real one; a test gives its own, which answers the dialogs
// and records the programs.
#pragma once
#include <optional>
#include <string>

#include "app/files/files_controller.h"
#include "app/build/outside_programs.h"

namespace app {

class IdeApplication;
struct ProjectItem;
struct ProjectOptions;

class IdeEnvironment : public OutsideRunner {
public:
    // The file dialog of "Read Config" and "Save Config": the title and the
    // name it starts from; the chosen full name, nothing after Cancel.
    virtual std::optional<std::string> chooseConfigFile(IdeApplication& app, const std::string& title,
                                                        const std::string& start) = 0;
    // The Open file dialog; nothing after Cancel.
    virtual std::optional<OpenFileChoice> chooseFileToOpen(IdeApplication& app) = 0;
    // After each idle pass, when the screen shows what waits for input.
    virtual void idle(IdeApplication& app) = 0;
    // The project dialogs: the project file of Open or Save project, a file
    // to add as an item, an item's local options and its description.
    // Nothing, or false, after Cancel.
    virtual std::optional<std::string> chooseProjectFile(IdeApplication& app, const std::string& title,
                                                         const std::string& start, bool save) = 0;
    virtual std::optional<std::string> chooseProjectItem(IdeApplication& app, const std::string& directory) = 0;
    virtual bool editItemOptions(IdeApplication& app, ProjectItem& item) = 0;
    virtual bool editItemDescription(IdeApplication& app, std::string& text) = 0;
    virtual bool editProjectOptions(IdeApplication& app, ProjectOptions& options) = 0;

protected:
    ~IdeEnvironment() = default;
};

// The program's own surroundings: the real file dialogs and outside
// programs; nothing more to do when idle.
class RealEnvironment : public IdeEnvironment {
public:
    virtual ~RealEnvironment() = default;
    toolchain::RunResult runCommand(const std::string& command) override;
    toolchain::RunResult runShell(const std::string& shell) override;
    void writeNormalScreen(std::string_view text) override;
    std::optional<std::string> chooseConfigFile(IdeApplication& app, const std::string& title,
                                                const std::string& start) override;
    std::optional<OpenFileChoice> chooseFileToOpen(IdeApplication& app) override;
    void idle(IdeApplication& app) override;
    std::optional<std::string> chooseProjectFile(IdeApplication& app, const std::string& title,
                                                 const std::string& start, bool save) override;
    std::optional<std::string> chooseProjectItem(IdeApplication& app, const std::string& directory) override;
    bool editItemOptions(IdeApplication& app, ProjectItem& item) override;
    bool editItemDescription(IdeApplication& app, std::string& text) override;
    bool editProjectOptions(IdeApplication& app, ProjectOptions& options) override;
};

}  // namespace app
