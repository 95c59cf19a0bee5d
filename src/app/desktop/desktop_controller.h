// The desktop: "Save desk~t~op" and "Retrie~v~e desktop" (the windows of the
// desktop in ZARN.DSK of the current directory and back), and the desktop
// retrieved at start-up and saved at quit with autosave on.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/controller.h"
#include "app/files/file_window_table.h"
#include "app/files/files_controller.h"
#include "app/help/help_utilities_controller.h"
#include "app/settings/ide_settings.h"
#include "tv/program.h"

namespace app {

struct StoredWindow;

class DesktopController : public Controller {
public:
    // What the desktop commands need of the application around them.
    class Host {
    public:
        virtual ~Host() = default;
        // Sets the screen size option after a retrieved desktop changed it.
        virtual void applyScreenSizeOption(std::uint16_t fallback) = 0;
    };

    DesktopController(tv::Program& program, Host& host, FileWindowTable& fileWindows, IdeSettings& settings,
                      FilesController& files, HelpUtilitiesController& utilities, const std::string& userDir);

    void addCommands(CommandDispatcher& table) override;
    void saveDesktop();
    // True when it replaced the windows by the stored ones.
    bool retrieveDesktop();
    // With "~A~utosave desktop" on: the desktop comes back at start-up and
    // is saved at quit.
    void atStartup();
    void atQuit();
    // The desktop's windows front to back. Windows of no storable kind and
    // the project window are left out.
    bool storeDesktopWindows(std::vector<StoredWindow>& out) const;
    // Closes the windows (false when one refuses), calls `afterClose`, then
    // puts the stored windows on the desktop. `windows` is a stream that
    // decodeDesktop or decodeWindowStream has read and checked whole, so
    // nothing here depends on a record being sound.
    bool replaceWindows(const std::vector<StoredWindow>& windows, int currentWindow,
                        const std::function<void()>& afterClose);

private:
    tv::Program& program_;
    Host& host_;
    FileWindowTable& fileWindows_;
    IdeSettings& settings_;
    FilesController& files_;
    HelpUtilitiesController& utilities_;
    const std::string& userDir_;  // an installed program's user directory, or ""

    void retrieveDesktopCommand();
    tv::Window* restoreFileWindow(const StoredWindow& stored);
};

}  // namespace app
