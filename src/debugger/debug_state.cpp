/*
 * Keeps what a debugger shows of a stopped program: registers, locals, vector lanes, flags and
 * output text. The three take functions share one pattern: they compare the incoming list with the
 * stored one by name, set the changed marks, then replace the stored list, so marks reach back
 * exactly one call. The other functions turn values from gdb into lanes or flag names, step
 * through the register views and cap the output.
 */
#include "debugger/debug_state.h"

#include <cstdlib>

namespace debugger {

void takeRegisters(std::vector<RegisterValue>& current, std::vector<RegisterValue> next) {
    for (RegisterValue& n : next) {
        // Any mark the caller left is cleared, so a name without an earlier value counts as
        // unchanged.
        n.changed = false;
        for (const RegisterValue& c : current)
            if (c.name == n.name) {
                n.changed = c.value != n.value;
                break;
            }
    }
    current = std::move(next);
}

// Values are compared only while the function name stays the same; on entering another function
// nothing is marked, even where names coincide. An argument and a local of one name are kept
// apart.
void takeLocals(DebugState& s, const std::string& function, std::vector<Local> next) {
    const bool same = function == s.localsFunction;
    for (Local& n : next) {
        n.changed = false;
        if (!same) continue;
        for (const Local& c : s.locals)
            if (c.name == n.name && c.argument == n.argument) {
                n.changed = c.value != n.value;
                break;
            }
    }
    s.localsFunction = function;
    s.locals = std::move(next);
}

void takeVectors(std::vector<VectorValue>& current, std::vector<VectorValue> next) {
    for (VectorValue& n : next) {
        n.changed.assign(n.lanes.size(), false);
        for (const VectorValue& c : current)
            if (c.name == n.name) {
                // With a different lane count the lanes cannot be paired, so all marks stay false.
                if (c.lanes.size() == n.lanes.size())
                    for (std::size_t i = 0; i < n.lanes.size(); ++i) n.changed[i] = c.lanes[i] != n.lanes[i];
                break;
            }
    }
    current = std::move(next);
}

namespace {

// Reads one number of a lane list at `s[i]`; false when there is none.
bool readLane(const std::string& s, std::size_t& i, std::uint32_t& lane) {
    while (i < s.size() && s[i] == ' ') ++i;
    const char* start = s.c_str() + i;
    char* end = nullptr;
    // Base 0 takes decimal and 0x forms alike; "-1" wraps and is cut to the lane 0xffffffff.
    const unsigned long long v = std::strtoull(start, &end, 0);
    if (end == start) return false;
    lane = static_cast<std::uint32_t>(v);
    i += static_cast<std::size_t>(end - start);
    return true;
}

}  // namespace

// Takes the 32-bit member of gdb's union text, or a plain number as a single lane. Malformed text
// gives an empty list, not a partial one.
std::vector<std::uint32_t> vectorLanes(const std::string& value) {
    constexpr std::size_t kMaxLanes = 16;  // zmm: 512 bits
    std::vector<std::uint32_t> lanes;
    std::size_t at = std::string::npos;
    for (const char* member : {"v4_int32 = {", "v8_int32 = {", "v16_int32 = {"})
        if ((at = value.find(member)) != std::string::npos) {
            at += std::char_traits<char>::length(member);
            break;
        }
    if (at == std::string::npos) {
        std::size_t i = 0;
        std::uint32_t one = 0;
        if (value.find('{') == std::string::npos && readLane(value, i, one)) lanes.push_back(one);
        return lanes;
    }
    std::size_t i = at;
    while (i < value.size() && lanes.size() < kMaxLanes) {
        std::uint32_t lane = 0;
        if (!readLane(value, i, lane)) return {};
        std::size_t times = 1;
        while (i < value.size() && value[i] == ' ') ++i;
        // gdb shortens runs of equal elements: "{0 <repeats 15 times>, 7}" yields fifteen zeros,
        // then 7.
        if (value.compare(i, 9, "<repeats ") == 0) {
            times = std::strtoul(value.c_str() + i + 9, nullptr, 10);
            const std::size_t close = value.find('>', i);
            if (close == std::string::npos) return {};
            i = close + 1;
        }
        // The cap also bounds a huge repeat count.
        for (std::size_t k = 0; k < times && lanes.size() < kMaxLanes; ++k) lanes.push_back(lane);
        while (i < value.size() && value[i] == ' ') ++i;
        if (i < value.size() && value[i] == ',') {
            ++i;
            continue;
        }
        if (i < value.size() && value[i] == '}') return lanes;
        return {};
    }
    return lanes;
}

RegisterView nextRegisterView(RegisterView v, bool hasYmm) {
    switch (v) {
    case RegisterView::General: return RegisterView::Xmm;
    case RegisterView::Xmm: return hasYmm ? RegisterView::Ymm : RegisterView::General;
    case RegisterView::Ymm: return RegisterView::General;
    }
    return RegisterView::General;
}

std::string decodeFlags(std::uint64_t eflags) {
    static constexpr struct {
        int bit;
        const char* name;
    } kFlags[] = {{0, "CF"}, {2, "PF"}, {4, "AF"}, {6, "ZF"}, {7, "SF"}, {8, "TF"}, {9, "IF"}, {10, "DF"}, {11, "OF"}};
    std::string out;
    // Table order is lowest bit first: 0x246 gives "PF ZF IF", and its bit 1 has no name here.
    for (const auto& f : kFlags)
        if (eflags & (std::uint64_t{1} << f.bit)) {
            if (!out.empty()) out += ' ';
            out += f.name;
        }
    return out;
}

void appendOutput(std::string& output, const std::string& more, std::size_t limit) {
    output += more;
    // The oldest bytes go first: with limit 10, 8 bytes plus 5 drop the first 3.
    if (output.size() > limit) output.erase(0, output.size() - limit);
}

}  // namespace debugger
