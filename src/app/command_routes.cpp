#include "app/command_routes.h"

namespace app {

namespace {

using R = CommandRoute;

constexpr RouteRow kRoutes[] = {
    {0, 0, R::MenuBar, "submenu titles"},
    {1, 1, R::Application, "quit"},
    {4, 8, R::Window, "close, zoom, size/move, next, previous window"},
    {20, 22, R::Editor, "cut, copy, paste"},
    {23, 23, R::Editor, "undo"},
    {24, 24, R::Editor, "clear"},
    {25, 26, R::Application, "tile, cascade"},
    {27, 27, R::Editor, "redo"},
    {80, 84, R::Editor, "save, save as, find, replace, search again"},
    {100, 100, R::Application, "About box"},
    {101, 101, R::Application, "ASCII table window"},
    {102, 102, R::Application, "refresh display"},
    {103, 104, R::Application, "open file, new file"},
    {107, 107, R::Application, "change-directory dialog"},
    {108, 108, R::Editor, "print file"},
    {109, 109, R::NoAction, "get info"},
    {110, 110, R::Application, "DOS shell"},
    {111, 111, R::Application, "help viewer (opened by the event intake)"},
    {116, 116, R::Application, "show clipboard"},
    {122, 122, R::Application, "run"},
    {123, 123, R::Application, "run-parameters dialog"},
    {124, 125, R::Application, "assemble or compile, link"},
    {126, 126, R::NoAction, "EXE to COM"},
    {128, 128, R::NoAction, "debugger"},
    {129, 129, R::Application, "assembler options dialog"},
    {130, 130, R::Application, "Directories dialog"},
    {133, 133, R::Editor, "close all"},
    {134, 134, R::Application, "DOS screen"},
    {137, 137, R::Application, "linker options dialog"},
    {138, 139, R::NotYetBuilt, "open project, close project"},
    {140, 140, R::Application, "mouse options dialog"},
    {141, 141, R::Application, "colours dialog"},
    {143, 144, R::Application, "save desktop, retrieve desktop"},
    {145, 146, R::Application, "save config, read config"},
    {149, 151, R::NotYetBuilt, "project window: add, delete, local options"},
    {152, 152, R::Application, "Editor options dialog"},
    {153, 153, R::Application, "calculator window"},
    {155, 155, R::Application, "DOS command"},
    {158, 158, R::NoAction, "profiler"},
    {159, 162, R::Editor, "repeat key, procedure worksheet, go to line, heuristic scan"},
    {166, 169, R::Editor, "block comment, uncomment, expand tabs, compress spaces"},
    {170, 171, R::Application, "help viewer: opcodes, extended ASCII"},
    {173, 173, R::Editor, "macro worksheet"},
    {174, 175, R::NoAction, "Run/Debug, debugging options"},
    {176, 176, R::Editor, "data worksheet"},
    {177, 178, R::Application, "help viewer: key codes, scan codes"},
    {182, 182, R::NotYetBuilt, "project window"},
    {183, 183, R::Application, "make"},
    {184, 184, R::Application, "build all (the project build once projects exist)"},
    {185, 186, R::Application, "help viewer: contents, index"},
    {187, 187, R::Application, "heuristic scan options dialog"},
    {188, 188, R::Application, "open the file name taken from under the cursor"},
    {189, 189, R::Editor, "topic search"},
    {191, 191, R::NotYetBuilt, "save project"},
    {192, 192, R::NoAction, "project item description"},
    {193, 193, R::Application, "window list dialog"},
    {194, 194, R::Application, "Programs dialog"},
    {195, 195, R::Application, "Preferences dialog"},
    {196, 207, R::Editor, "place bookmarks 0 to 9, clear mark, clear all marks"},
    {208, 208, R::NoAction, "save bookmarks"},
    {209, 209, R::Application, "Tools dialog, then the menu is rebuilt"},
    {213, 227, R::Application, "run user tool"},
    {228, 228, R::Application, "compiler options dialog"},
    {229, 230, R::NoAction, "F11, F12"},
    {232, 232, R::Editor, "local menu"},
    {233, 242, R::Application, "open a recent file"},
    {243, 243, R::Editor, "instruction scheduler display"},
    {245, 254, R::Editor, "jump to bookmark 0 to 9"},
};

}  // namespace

std::span<const RouteRow> commandRoutes() { return kRoutes; }

const RouteRow* findRoute(tv::CommandCode code) {
    const auto v = tv::value(code);
    for (const auto& r : kRoutes)
        if (v >= r.first && v <= r.last) return &r;
    return nullptr;
}

}  // namespace app
