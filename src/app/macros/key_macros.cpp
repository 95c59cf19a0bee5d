/*
 * Turns the settings' key macros into the editor's table, cutting each count to the keys an entry
 * holds and skipping entries that could do nothing.
 */
#include "app/macros/key_macros.h"

#include <algorithm>

namespace app {

std::vector<editor::KeystrokeMacro> keystrokeMacrosOf(const std::vector<KeyMacro>& macros) {
    std::vector<editor::KeystrokeMacro> out;
    for (const KeyMacro& m : macros) {
        const std::size_t n = std::min<std::size_t>(m.count, m.keys.size());
        if (term::value(m.trigger) == 0 || n == 0) continue;
        out.push_back({m.trigger, std::vector<term::KeyCode>(m.keys.begin(), m.keys.begin() + static_cast<std::ptrdiff_t>(n))});
    }
    return out;
}

}  // namespace app
