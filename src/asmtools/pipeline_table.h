// The pipelining table of the instruction scheduler: per operation code, the
// operand-class variants with their clock count, pipe and pairing class, as
// read from PIPELINE.INI in the program directory. The parser is pure; the
// file reader only finds and reads the file.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "asmtools/keyword_tables.h"

namespace asmtools {

inline constexpr std::string_view kPipelineFileName = "PIPELINE.INI";
inline constexpr int kPipelineRecords = data::kOpcodeCount;  // one per operation code
inline constexpr int kMaxVariants = 10;

// The operand classes of the file format (also what the scheduler makes of
// an instruction's operand text).
enum class OperandClass : std::uint8_t { None, R8, R16, R, FR, M8, M16, M, Imm, Seg, Cl, One };

// Where an instruction may go ("0", "U", "V", "F"), or not given.
enum class PipeField : std::uint8_t { Zero, U, V, F, NotGiven };
// With which pipe it pairs ("0", "U", "V", "NP", "F"), or not given.
enum class PairField : std::uint8_t { Zero, U, V, NP, F, NotGiven };

inline constexpr std::uint8_t kPendingNotGiven = 255;

struct PipelineVariant {
    OperandClass first = OperandClass::None;
    OperandClass second = OperandClass::None;
    std::uint8_t cycles = 0;
    PipeField pipe = PipeField::NotGiven;
    PairField pairing = PairField::NotGiven;
    std::uint8_t pending = kPendingNotGiven;
    bool operator==(const PipelineVariant&) const = default;
};

struct PipelineRecord {
    std::uint8_t count = 0;  // variants in use, at most kMaxVariants
    std::array<PipelineVariant, kMaxVariants> variants{};
};

struct PipelineTable {
    std::array<PipelineRecord, kPipelineRecords> records{};
    bool loaded = false;  // the file was read (also when reading stopped at a damaged line)

    const PipelineRecord& of(OpcodeNumber n) const { return records.at(static_cast<std::size_t>(toInt(n))); }
};

// The outcome of reading the file's text: the table (marked loaded) and,
// when a variant count was not a number, the 1-based number of that line.
struct PipelineParse {
    PipelineTable table;
    int errorLine = 0;  // 0: no error
};

// Reads the table from the file's text. Records before a damaged count
// line stay; a count above kMaxVariants keeps the first variants and still
// reads as many lines as it says.
PipelineParse parsePipelineText(std::string_view text);

// Reads one variant line: six comma-separated fields.
PipelineVariant parseVariantLine(std::string_view line);

// The outcome of reading PIPELINE.INI from a directory.
struct PipelineFileResult {
    PipelineTable table;     // not loaded when the file could not be opened
    std::string message;     // the warning or error text, empty when all went well
};

// "Warning: Could not open <full name> !" and "Error at line <n> in PIPELINE.INI!".
std::string pipelineOpenWarning(std::string_view fullName);
std::string pipelineLineError(int line);

// Finds PIPELINE.INI in `dir` (any letter case) and reads it.
PipelineFileResult readPipelineFile(const std::string& dir);

}  // namespace asmtools
