// Where every command code of the program goes: the menu bar, the
// application's dispatch table, the focused window or editor, nowhere, or
// the project commands, which nothing handles while the application has no
// project controller (the start-up set keeps them disabled).
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "tv/commands.h"

namespace app {

enum class CommandRoute : std::uint8_t {
    MenuBar,      // submenu titles
    Application,  // the application's dispatch table
    Window,       // the framework's window and desktop handling
    Editor,       // consumed by the focused editor before the application
    NoAction,     // offered by menus or keys, carried out by nothing
    Project,      // project commands: no controller takes them yet, they stay disabled
};

struct RouteRow {
    tv::CommandCode first;
    tv::CommandCode last;
    CommandRoute route;
    std::string_view what;
};

std::span<const RouteRow> commandRoutes();
// The row of a code, or null for a code no menu, key or view produces.
const RouteRow* findRoute(tv::CommandCode code);

}  // namespace app
