/*
 * Compares copies of both records after resetting in each the fields that do not count as options.
 */
#include "app/settings/options_at_exit.h"

namespace app {

bool optionsDiffer(const IdeSettings& now, const IdeSettings& saved) {
    IdeSettings a = now;
    IdeSettings b = saved;
    for (IdeSettings* s : {&a, &b}) {
        s->bookmarks = {};
        s->recentFiles = {};
        s->lastDirectory.clear();
        s->mouse = {};
    }
    return !(a == b);
}

}  // namespace app
