/*
 * Turns the state of TERM into a start-up message, or an empty string when the terminal will do.
 * currentTerminalTypeProblem gathers the facts from the environment and the database;
 * terminalTypeProblem picks the text from them alone.
 */
#include "term/terminal_type.h"

#include <cstdlib>

#include "term/terminfo_probe.h"

namespace term {

namespace {
constexpr const char kSetTerm[] =
    "Set TERM to the type of the terminal Zarn runs in, for example TERM=xterm-256color.";
}

std::string terminalTypeProblem(const char* termName, bool known, bool canAddress) {
    if (termName == nullptr || *termName == '\0')
        return std::string("Zarn cannot start: TERM is not set.\n") + kSetTerm;
    const std::string name = termName;
    // Checked before canAddress, which says nothing about a type that has no entry.
    if (!known)
        return "Zarn cannot start: TERM=" + name + " is a terminal type this system does not know.\n" +
               kSetTerm;
    if (!canAddress)
        return "Zarn cannot start: TERM=" + name +
               " names a terminal without cursor addressing, which the desktop needs.\n" + kSetTerm;
    return {};
}

std::string currentTerminalTypeProblem(int fd) {
    const char* name = std::getenv("TERM");
    // Without a name there is nothing to look up; both flags are ignored.
    if (name == nullptr || *name == '\0') return terminalTypeProblem(name, false, false);
    bool canAddress = false;
    const bool known = terminfo_probe::lookUp(name, fd, canAddress);
    return terminalTypeProblem(name, known, canAddress);
}

}  // namespace term
