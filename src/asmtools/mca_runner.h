// Runs llvm-mca outside the editor's thread of work: the drawing asks for
// the analysis of a text and gets what is known at once (the cached
// result, or "pending" while a worker thread runs llvm-mca); the newest
// request wins over older ones still waiting. Results are kept per
// processor, text and block, so an unchanged text is never analysed twice.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "asmtools/mca_assembly.h"
#include "asmtools/mca_report.h"

namespace asmtools {

struct McaOutcome {
    enum class State : std::uint8_t { Pending, Ready, Failed };
    State state = State::Pending;
    // Per instruction given to llvm-mca: its figures, or none when llvm-mca
    // refused it, and the 0-based source line it came from.
    std::vector<std::optional<McaFigures>> figures;
    std::vector<std::int32_t> lines;
    bool assembled = false;   // the instructions came from the assembler, not a translation by hand
    bool assemblerRefused = false;  // an assembler was asked but gave no object for the text
    int leftOut = 0;          // instructions llvm-mca refused
    double cyclesPerIteration = 0;
    std::string bottleneck;
    std::string message;  // why it failed
};

inline constexpr std::string_view kMcaMissingText =
    "llvm-mca could not be run: install Debian's llvm package (scripts/setup.sh) for the modern scheduler.";

// What the drawing asks of llvm-mca: the block translated by hand, and,
// when an assembler is known, the whole text and the block's lines to
// assemble (the hand translation is used when assembling fails).
struct McaRequest {
    std::string cpu;
    McaInput handInput;
    McaAssembler assembler;
    std::string sourceText;   // the whole text, lines ended by "\n"
    std::string extension;    // of the source (".asm", ".S"): the assembler may choose by it
    LineRange range;
};

class McaRunner {
public:
    explicit McaRunner(std::string program = "llvm-mca");
    ~McaRunner();
    McaRunner(const McaRunner&) = delete;
    McaRunner& operator=(const McaRunner&) = delete;

    // What is known about the request; starts its analysis when nothing is.
    McaOutcome lookup(const McaRequest& request);

    // True once after new results came in (the views that show them draw anew).
    bool takeFresh();
    // Waits until no analysis runs or waits (tests, and the end of the program).
    void waitIdle();

private:
    void work();
    McaOutcome analyse(const McaRequest& request) const;
    McaOutcome analyseText(const std::string& cpu, const std::string& text) const;
    // The block through the assembler and objdump; none when that fails.
    std::optional<McaInput> assemble(const McaRequest& request) const;

    std::string program_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::map<std::string, McaOutcome> cache_;
    std::optional<std::pair<std::string, McaRequest>> request_;  // its key, the request
    bool running_ = false;
    bool fresh_ = false;
    bool stop_ = false;
    std::atomic<bool> cancel_{false};  // ends the tool the worker waits for, at the end of the program
    std::thread worker_;
};

// Runs `program` with `args`, writes `input` to its standard input and
// returns what it wrote to standard output and standard error together;
// nullopt when it could not be started, or when it was ended because
// `cancel` became true or it ran longer than `limitSeconds` (0: no limit).
std::optional<std::string> runForOutput(const std::string& program, const std::vector<std::string>& args,
                                        const std::string& input, const std::atomic<bool>* cancel = nullptr,
                                        int limitSeconds = 0);

}  // namespace asmtools
