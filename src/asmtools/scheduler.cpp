/*
 * Turns the text of an instruction line into operand classes, picks a timing variant for them and
 * gives the instruction a pipe while a cycle number runs on. A line goes through splitOperands,
 * classifyOperand for both operands, chooseTiming, scheduleInstruction and finally scheduleText.
 * The SchedulerState passed in carries the count and the recent results from one instruction to
 * the next, so instructions have to be scheduled in text order. The remaining functions keep
 * nothing between calls.
 */
#include "asmtools/scheduler.h"

#include <algorithm>
#include <cstdio>

namespace asmtools {
namespace {

std::string_view trimTrailing(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::string_view skipBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return s;
}

std::string cut(std::string_view s) { return std::string(s.substr(0, kMaxOperandText)); }

bool isOneOf(std::string_view s, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), s) != names.end();
}

OperandClass classOf64BitRegister(std::string_view s) {
    if (isOneOf(s, {"RAX", "RBX", "RCX", "RDX", "RSI", "RDI", "RBP", "RSP"})) return OperandClass::R;
    if (isOneOf(s, {"SPL", "BPL", "SIL", "DIL"})) return OperandClass::R8;
    // Four characters are the longest form, as in "R15D", which also keeps n to three digits.
    // "R15W" gives n = 15 and the suffix "W", hence R16.
    if (s.size() >= 2 && s.size() <= 4 && s[0] == 'R' && s[1] >= '0' && s[1] <= '9') {
        std::size_t i = 1;
        int n = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') n = n * 10 + (s[i++] - '0');
        // "R7" and "R16" are no registers here; classifyOperand then runs them through its later
        // tests and ends at Imm.
        if (n < 8 || n > 15) return OperandClass::None;
        const std::string_view suffix = s.substr(i);
        if (suffix.empty() || suffix == "D") return OperandClass::R;
        if (suffix == "W") return OperandClass::R16;
        if (suffix == "B") return OperandClass::R8;
    }
    return OperandClass::None;
}

bool isRegister(OperandClass c) {
    return c == OperandClass::R8 || c == OperandClass::R16 || c == OperandClass::R;
}

// The widths form a ring, so three tries from any register class cover all of them.
OperandClass nextRegisterWidth(OperandClass c) {
    if (c == OperandClass::R8) return OperandClass::R16;
    if (c == OperandClass::R16) return OperandClass::R;
    return OperandClass::R8;
}

bool pairsInV(PipeField p) { return p == PipeField::Zero || p == PipeField::V; }
bool pairsInV(PairField p) { return p == PairField::Zero || p == PairField::V; }

// Lets the previous instruction's cycles pass: first the pending cycles
// absorb them, the rest advances the cycle number.
void countPrevious(SchedulerState& s, std::uint8_t p) {
    // With 3 pending and p = 1, 2 stay pending and the cycle number does not move.
    if (s.pending > 0 && p <= s.pending) {
        s.pending = static_cast<std::uint8_t>(s.pending - p);
    } else if (s.pending > 0) {
        // With 1 pending and p = 3, only the 2 cycles left over count. The sum is kept in eight
        // bits and wraps past 255.
        s.cycle = static_cast<std::uint8_t>(s.cycle + p - s.pending);
        s.pending = 0;
    } else {
        s.cycle = static_cast<std::uint8_t>(s.cycle + p);
    }
}

std::string rightAligned3(unsigned v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%3u", v);
    return buf;
}

}  // namespace

ResetMode nextResetMode(ResetMode m) {
    switch (m) {
    case ResetMode::T: return ResetMode::L;
    case ResetMode::L: return ResetMode::B;
    case ResetMode::B: return ResetMode::LB;
    case ResetMode::LB: return ResetMode::T;
    }
    return ResetMode::T;
}

InstructionOperands splitOperands(std::string_view text, char delimiter) {
    InstructionOperands out;
    text = skipBlanks(text);
    if (text.empty() || text.front() == delimiter) return out;
    const char stops[] = {',', delimiter, '\0'};
    // The view has length 2, so the closing zero of stops is not searched for. With ';' as
    // delimiter, "EAX, [EBX+4] ; x" yields "EAX" and "[EBX+4]".
    auto end = text.find_first_of(std::string_view(stops, 2));
    out.first = cut(trimTrailing(text.substr(0, end)));
    if (end == std::string_view::npos || text[end] != ',') return out;
    text = skipBlanks(text.substr(end + 1));
    // Stopping at a comma again drops a third operand: "EAX,EBX,5" gives "EBX" here.
    end = text.find_first_of(std::string_view(stops, 2));
    out.second = cut(trimTrailing(text.substr(0, end)));
    return out;
}

OperandClass classifyOperand(std::string_view s) {
    if (s.empty()) return OperandClass::None;
    if (isOneOf(s, {"AL", "BL", "CL", "DL", "AH", "BH", "CH", "DH"})) return OperandClass::R8;
    if (isOneOf(s, {"AX", "BX", "CX", "DX", "SI", "DI"})) return OperandClass::R16;
    if (isOneOf(s, {"EAX", "EBX", "ECX", "EDX", "EDI", "ESI", "EBP", "ESP"})) return OperandClass::R;
    // The registers of 64-bit mode count with the widths the table knows:
    // 64- and 32-bit registers as r, the word and byte forms as r16 and r8.
    if (const OperandClass c = classOf64BitRegister(s); c != OperandClass::None) return c;
    if (isOneOf(s, {"CS", "DS", "ES", "FS", "GS"})) return OperandClass::Seg;
    if (s == "ST" || (s.size() == 5 && s.starts_with("ST(") && s[3] >= '0' && s[3] <= '7' && s[4] == ')'))
        return OperandClass::FR;
    if (s == "1") return OperandClass::One;
    if (s.find('[') != std::string_view::npos && s.find(']') != std::string_view::npos) {
        if (s.find("BYTE") != std::string_view::npos) return OperandClass::M8;
        // "QWORD" contains "WORD", so it has to be tested first.
        if (s.find("QWORD") != std::string_view::npos) return OperandClass::M;
        if (s.find("WORD") != std::string_view::npos) return OperandClass::M16;
        return OperandClass::M;
    }
    // Whatever no test recognised ends here, so symbol and label names count as immediates too.
    return OperandClass::Imm;
}

ChosenTiming chooseTiming(const PipelineRecord& record, OperandClass first, OperandClass second) {
    ChosenTiming t;
    // The count comes from the record, so it is capped to keep k inside the variants array.
    const int count = std::min<int>(record.count, kMaxVariants);
    for (int attempt = 0; attempt < 3; ++attempt) {
        bool matched = false;
        for (int k = 0; k < count; ++k) {
            const PipelineVariant& v = record.variants[static_cast<std::size_t>(k)];
            if (v.first != first || v.second != second) continue;
            // The loop goes on after a match, which is how a later variant with the same classes
            // wins.
            t = {v.pipe, v.pairing, v.cycles, v.pending};
            matched = true;
        }
        // Only the first operand's width is varied; the second must match as given. Starting at
        // R16, the tries are R16, R and R8.
        if (matched || !isRegister(first)) break;
        first = nextRegisterWidth(first);
    }
    return t;
}

ScheduleResult scheduleInstruction(SchedulerState& s, const ChosenTiming& c) {
    ScheduleResult r{Pipe::Unknown, c.pairing, c.cycles, c.pending, 0};
    if (c.pipe == PipeField::NotGiven) {  // no variant fits
        // Emptying the window makes the next instruction start afresh in U. The old pending value
        // can stay, because that start sets it anew.
        s.n = 0;
        s.cycle = 0;
        return r;
    }
    if (s.n == 0) {
        r.pipe = Pipe::U;
        s.n = 1;
        s.history[0] = r;
        s.cycle = 0;
        s.pending = c.pending == kPendingNotGiven ? 0 : c.pending;
        return r;
    }
    if (s.n < kScheduleWindow) {
        ++s.n;
    } else {
        // The window is full: the oldest entry drops out, n stays at 6 and the last slot is
        // overwritten below.
        std::copy(s.history.begin() + 1, s.history.end(), s.history.begin());
    }
    // n is at least 2 here, since the first instruction has already returned.
    const ScheduleResult& prev = s.history[static_cast<std::size_t>(s.n - 2)];
    // The U instruction of a pair must be pairable itself (class UV or PU):
    // a non-pairable one (MUL, PU/NP) issues alone.
    const bool prevTakesPartner = prev.pairing == PairField::Zero || prev.pairing == PairField::U;
    if (prev.pipe == Pipe::U && prevTakesPartner && pairsInV(c.pipe) && pairsInV(c.pairing)) {
        // Issued in the same clock as its U partner: no cycle of its own.
        r.pipe = Pipe::V;
    } else if (prev.pipe == Pipe::U && (!prevTakesPartner || (!pairsInV(c.pipe) && !pairsInV(c.pairing)))) {
        r.pipe = Pipe::U;
        // An instruction's cycles are counted when a later one issues in U, so the number shown is
        // the clock it starts in. After a first 1-cycle instruction with nothing pending, the next
        // U shows 1.
        countPrevious(s, prev.cycles);
    } else if (prev.pipe == Pipe::V) {
        // A pair takes as long as the longer of its two instructions.
        std::uint8_t pairCycles = prev.cycles;
        // The V instruction added nothing when it was issued, so the whole pair is counted now.
        // With 3 cycles in U and 1 in V, the pair takes 3.
        if (s.n >= 3) {
            const ScheduleResult& partner = s.history[static_cast<std::size_t>(s.n - 3)];
            if (partner.pipe == Pipe::U) pairCycles = std::max(pairCycles, partner.cycles);
        }
        r.pipe = Pipe::U;
        countPrevious(s, pairCycles);
    }
    s.history[static_cast<std::size_t>(s.n - 1)] = r;
    return r;
}

// A view of 80 columns gives 55, leaving 25 for the text; at 40 columns or fewer the result is
// fixed at 15.
int schedulerColumn(int viewWidth) { return viewWidth > 40 ? viewWidth - 25 : 15; }

std::string schedulerHeading(ResetMode mode) {
    // Indexed by the value of ResetMode, so the order must follow the enum.
    static constexpr std::array<std::string_view, 4> kModes = {" T", " L", " B", " LB"};
    return std::string(" Instruction Scheduler") + std::string(kModes[static_cast<std::size_t>(mode)]);
}

std::string scheduleText(const ScheduleResult& r, std::uint8_t cycleNumber) {
    if (r.pipe == Pipe::Unknown) return std::string(kUnknownText);
    std::string t;
    switch (static_cast<int>(r.pipe)) {
    case 1: t = " U"; break;
    case 2: t = " V"; break;
    case 3: t = " F"; break;
    default: t = " -"; break;
    }
    // The parts always add up to the full 25 characters: 2 for the pipe, 7 for the cycle number,
    // 10 for the cycles, 3 for the pairing and 3 for the mark. Placeholders therefore have the
    // same width as what they replace.
    t += " C#:" + rightAligned3(cycleNumber);
    t += r.cycles == 255 ? std::string(" Cyc :   -") : " Cyc : " + rightAligned3(r.cycles);
    static constexpr std::array<std::string_view, 4> kPairing = {" UV", " U ", " V ", " NP"};
    const auto pairing = static_cast<std::size_t>(r.pairing);
    t += pairing < kPairing.size() ? kPairing[pairing] : std::string_view("   ");
    t += r.mark ? "AGI" : "   ";
    return t;
}

}  // namespace asmtools
