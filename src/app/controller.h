// One area of the application with its own state and commands (files and
// windows, build and run, options, desktop, help and utilities). The
// application composes its controllers and puts each one's commands into its
// dispatch table; a new area is a new controller added to that list.
#pragma once
#include "app/command_dispatcher.h"

namespace app {

class Controller {
public:
    virtual ~Controller() = default;
    // Adds the rows of the commands this controller carries out.
    virtual void addCommands(CommandDispatcher& table) = 0;
};

}  // namespace app
