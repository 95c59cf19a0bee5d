/*
 * Asks terminfo about a terminal type and puts the caller's current terminal back.
 */
#include "term/terminfo_probe.h"

#define NCURSES_NOMACROS 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace terminfo_probe {

bool lookUp(const char* name, int fd, bool& canAddress) {
    canAddress = false;
    int err = 0;
    TERMINAL* saved = cur_term;
    if (setupterm(name, fd, &err) != OK) return false;
    char* cup = tigetstr("cup");
    // tigetstr gives null for an absent capability, -1 for a non-string one.
    canAddress = cup != nullptr && cup != reinterpret_cast<char*>(-1);
    TERMINAL* mine = cur_term;
    set_curterm(saved);
    del_curterm(mine);
    return true;
}

}  // namespace terminfo_probe
