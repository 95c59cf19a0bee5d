// The instruction scheduler's rules: the operand classes of an instruction
// line, the choice of the timing variant, the U/V pairing with a running
// cycle count over consecutive instructions, and the texts of its column.
// Everything here is pure; the column drawing is in scheduler_column.h.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "asmtools/pipeline_table.h"

namespace asmtools {

// The pipe an instruction was given.
enum class Pipe : std::uint8_t { U = 1, V = 2, Unknown = 4 };

// The result of scheduling one instruction (also one history entry).
struct ScheduleResult {
    Pipe pipe = Pipe::Unknown;
    PairField pairing = PairField::NotGiven;
    std::uint8_t cycles = 0;
    std::uint8_t pending = 0;
    std::uint8_t mark = 0;  // the place of an "AGI" mark; no rule sets it
    bool operator==(const ScheduleResult&) const = default;
};

// Extra points where the count starts afresh: none, label lines,
// bookmarked lines, or both.
enum class ResetMode : std::uint8_t { T, L, B, LB };
ResetMode nextResetMode(ResetMode m);

inline constexpr int kScheduleWindow = 6;

// The running state over the instructions of one drawing.
struct SchedulerState {
    int n = 0;                    // instructions in the window, 0: the next starts afresh
    std::uint8_t cycle = 0;       // the running cycle number
    std::uint8_t pending = 0;     // cycles still to absorb
    std::array<ScheduleResult, kScheduleWindow> history{};  // entry n - 1 is the latest

    void reset() {
        n = 0;
        cycle = 0;
        pending = 0;
    }
};

// The operands of an instruction line.
struct InstructionOperands {
    std::string first;
    std::string second;
};

inline constexpr std::size_t kMaxOperandText = 30;

// Takes the operands from the upper-case text after the operation code:
// up to the next comma, comment delimiter or end, blanks trimmed, each cut
// to 30 characters.
InstructionOperands splitOperands(std::string_view afterOpcode, char delimiter);

// The class of an upper-case operand text.
OperandClass classifyOperand(std::string_view operand);

// The timing values taken from the variant that fits the operand classes
// (pipe NotGiven: none fits).
struct ChosenTiming {
    PipeField pipe = PipeField::NotGiven;
    PairField pairing = PairField::NotGiven;
    std::uint8_t cycles = 255;
    std::uint8_t pending = kPendingNotGiven;
};

// The last variant whose classes equal the operands'; when none does and
// the first operand is a register, the other register widths are tried.
ChosenTiming chooseTiming(const PipelineRecord& record, OperandClass first, OperandClass second);

// Schedules the next instruction and updates the state.
ScheduleResult scheduleInstruction(SchedulerState& state, const ChosenTiming& timing);

// The scheduler column's first column in the view.
int schedulerColumn(int viewWidth);

// " Instruction Scheduler T" and the like.
std::string schedulerHeading(ResetMode mode);
// The column text of an instruction with the cycle number after it was
// scheduled, at most 25 characters.
std::string scheduleText(const ScheduleResult& r, std::uint8_t cycleNumber);
inline constexpr std::string_view kNoInstructionText = "----";
inline constexpr std::string_view kUnknownText = "????";

}  // namespace asmtools
