// The open project as the program holds it while it runs: the open and
// modified flags, the project file's full name, the item being assembled
// and the project's contents as read from or to be written to its file.
#pragma once
#include <string>

#include "app/project/project_file.h"

namespace app {

struct ProjectState {
    bool open = false;
    bool modified = false;
    bool windowShown = false;
    std::string fileName;  // full path of the project file
    int currentItem = -1;  // the item being assembled, -1 none
    ProjectImage image;    // items, build options and the reserved bytes

    // The project's name: the file name without directory and extension.
    std::string name() const { return projectNameOf(fileName); }
    // The project file's directory, ending in "/".
    std::string directory() const {
        const std::size_t slash = fileName.rfind('/');
        return slash == std::string::npos ? std::string("./") : fileName.substr(0, slash + 1);
    }
};

}  // namespace app
