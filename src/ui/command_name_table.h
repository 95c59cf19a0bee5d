// Command name -> command code and help context: the program's table of
// command numbers. Each row also carries the entry the built-in menus show.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "ui/command_codes.h"

namespace ui {

struct CommandNameRow {
    std::string_view name;
    CommandCode code;
    std::uint16_t helpCtx;
    std::string_view menuText;    // built-in entry text (or menu title), empty for none
    std::string_view menuHotKey;  // built-in hot-key text, empty for none
};

struct CommandLookup {
    CommandCode command;
    HelpCtx helpCtx;
    bool found;
};

std::span<const CommandNameRow> commandNameTable();
const CommandNameRow* findCommandName(std::string_view name);
// A name the table lacks gives command 154 and help context 0.
CommandLookup lookupCommandName(std::string_view name);
// The help context of the menu entry of `code` (its first row that has
// one); 0 for none.
HelpCtx helpContextOfCommand(CommandCode code);

}  // namespace ui
