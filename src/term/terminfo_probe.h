// Looks a terminal type up in the terminal database. Kept apart from the
// rest of the terminal layer: the database's header declares a global
// `term` that clashes with the layer's namespace.
#pragma once

namespace terminfo_probe {

// True when the database knows `name`; `canAddress` tells whether its
// entry can move the cursor (cup).
bool lookUp(const char* name, int fd, bool& canAddress);

}  // namespace terminfo_probe
