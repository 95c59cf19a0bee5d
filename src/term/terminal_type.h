// Whether the terminal named by TERM can carry the full-screen desktop.
#pragma once
#include <string>

namespace term {

// What start-up writes when the terminal type cannot be used, naming TERM
// as the reason; empty when it can. `termName` is the value of TERM (null
// when unset); `known` says whether the terminal database has an entry for
// it and `canAddress` whether that entry can move the cursor.
std::string terminalTypeProblem(const char* termName, bool known, bool canAddress);

// The same for this process's TERM, looked up in the terminal database.
std::string currentTerminalTypeProblem(int fd);

}  // namespace term
