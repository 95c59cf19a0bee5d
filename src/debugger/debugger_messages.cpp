/*
 * Fills message patterns in a single pass, so a "%s" inside an argument's own text is copied and
 * not filled.
 */
#include "debugger/debugger_messages.h"

namespace debugger::msg {

std::string format(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    auto arg = args.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's') {
            // Once the arguments run out, "%s" gives nothing; surplus arguments are ignored.
            if (arg != args.end()) out += *arg++;
            ++i;
            continue;
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace debugger::msg
