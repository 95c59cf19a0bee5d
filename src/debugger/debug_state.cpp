#include "debugger/debug_state.h"

namespace debugger {

void takeRegisters(std::vector<RegisterValue>& current, std::vector<RegisterValue> next) {
    for (RegisterValue& n : next) {
        n.changed = false;
        for (const RegisterValue& c : current)
            if (c.name == n.name) {
                n.changed = c.value != n.value;
                break;
            }
    }
    current = std::move(next);
}

std::string decodeFlags(std::uint64_t eflags) {
    static constexpr struct {
        int bit;
        const char* name;
    } kFlags[] = {{0, "CF"}, {2, "PF"}, {4, "AF"}, {6, "ZF"}, {7, "SF"}, {8, "TF"}, {9, "IF"}, {10, "DF"}, {11, "OF"}};
    std::string out;
    for (const auto& f : kFlags)
        if (eflags & (std::uint64_t{1} << f.bit)) {
            if (!out.empty()) out += ' ';
            out += f.name;
        }
    return out;
}

void appendOutput(std::string& output, const std::string& more, std::size_t limit) {
    output += more;
    if (output.size() > limit) output.erase(0, output.size() - limit);
}

}  // namespace debugger
