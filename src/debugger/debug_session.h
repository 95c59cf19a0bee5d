// One debugging session: gdb started on a program, every request answered
// within its time limit, the program's stops and exits collected as they
// come. The session never waits without a limit; a gdb that stops
// answering or dies ends the session with a message instead.
#pragma once
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "debugger/debug_state.h"
#include "debugger/gdb_process.h"
#include "debugger/mi_record.h"

namespace debugger {

enum class RunState : std::uint8_t {
    None,     // no gdb
    Loaded,   // gdb has the program; it has not started
    Running,  // the program runs
    Stopped,  // the program waits at a place
    Exited,   // the program ended (gdb still up: it can run again)
};

// Where and why the program stopped (or that it ended).
struct StopEvent {
    std::string reason;        // "breakpoint-hit", "end-stepping-range", "signal-received", "exited", ...
    std::string file;          // as the debug information names it; empty without a line
    std::string fullname;      // the full path of the source
    int line = 0;              // 1-based; 0 when the place has no source line
    std::uint64_t address = 0;
    std::string function;
    std::string signal, signalMeaning;
    std::string threadId;      // the thread that stopped, for requests about its frames
    bool exited = false;
    int exitCode = 0;
    int watchpoint = 0;        // the number of the watchpoint that triggered
    std::string oldValue, newValue;  // a watchpoint's values, as gdb gives them
};


struct Reply {
    bool ok = false;          // ^done, ^running or ^connected
    std::string cls;
    MiValue results;
    std::string message;      // ^error's msg, or what went wrong
    bool timedOut = false;
    bool gdbGone = false;
};

struct SessionSetup {
    std::string gdbPath = "gdb";
    std::string program;      // the executable
    std::string arguments;    // as typed: gdb splits them
    std::string workingDir;   // empty: the program's own directory
    int requestMs = 5000;     // the longest wait for any answer of gdb
};

class DebugSession {
public:
    DebugSession() = default;
    ~DebugSession();

    // Starts gdb and loads the program. An empty text on success, otherwise
    // the message to show.
    std::string start(const SessionSetup& setup);
    // Ends the program and gdb.
    void end();

    RunState state() const { return state_; }
    bool active() const { return state_ != RunState::None; }
    const StopEvent& lastStop() const { return lastStop_; }
    // True when gdb found line information in the program.
    bool hasLineInfo() const { return hasLineInfo_; }
    // A message for the user that the session produced on its own (gdb
    // died, a request timed out); empty once taken.
    std::string takeNotice();

    // One MI command; waits up to `timeoutMs` for its answer.
    Reply request(const std::string& command) { return request(command, requestMs_); }
    Reply request(const std::string& command, int timeoutMs);
    // Reads what gdb wrote meanwhile (waiting up to `waitMs`); true when a
    // stop or an exit came.
    bool poll(int waitMs);
    // Waits up to `timeoutMs` for the running program to stop; true when it did.
    bool waitForStop(int timeoutMs);

    // Running the program: each gives an empty text or the message of
    // gdb's refusal. Only while Loaded, Stopped or Exited.
    std::string run();                 // from the start (again)
    std::string startAtFirstInstruction();
    std::string resume();              // -exec-continue
    std::string stepInto();            // a source line, or an instruction without line information
    std::string stepOver();
    std::string finish();
    // To `line` of `file`: a one-time breakpoint there, then the run (from
    // the start when the program has not started) or the continue.
    std::string runToLine(const std::string& file, int line);
    // Interrupts a running program.
    std::string interrupt();
    // True when an answer of gdb to the last run or step has not come yet.
    bool awaitingAnswer() const { return pending_.token != 0; }

    // Breakpoints: the gdb number and the line gdb put it on (the next line
    // with code when `line` has none), or the message.
    struct BreakResult {
        int number = 0;
        int line = 0;
        std::string message;
    };
    BreakResult insertBreakpoint(const std::string& file, int line);
    // A watchpoint on `expression`: the program stops when its value changes.
    BreakResult insertWatchpoint(const std::string& expression);
    std::string deleteBreakpoint(int number);
    std::string enableBreakpoint(int number, bool enable);
    // gdb's breakpoints and watchpoints (-break-list); empty when it gives none.
    std::vector<Breakpoint> breakpoints();

    // One command of gdb's own command line: its console output and, when
    // gdb refused it, its message. A command that runs the program (next,
    // continue) leaves the session Running as the other runs do.
    struct ConsoleAnswer {
        std::string output;
        std::string error;
    };
    ConsoleAnswer console(const std::string& line);

    std::string programOutput() { return gdb_.takeProgramOutput(); }
    void typeToProgram(const std::string& bytes) { gdb_.typeToProgram(bytes); }
    // gdb's console output since the last call (CLI answers, warnings).
    std::string takeConsole();

private:
    GdbProcess gdb_;
    RunState state_ = RunState::None;
    StopEvent lastStop_;
    std::uint32_t nextToken_ = 1;
    int requestMs_ = 5000;
    bool stopPending_ = false;
    bool hasLineInfo_ = false;
    long programPid_ = 0;
    std::string notice_, console_;
    std::deque<std::string> backlog_;
    // A run or step whose answer had not come when execute returned: the
    // state before it, and when the wait for the answer ends the session.
    struct PendingExec {
        std::uint32_t token = 0;
        RunState before = RunState::None;
        std::chrono::steady_clock::time_point deadline{};
        std::string name;
    } pending_;
    std::uint32_t lastExecToken_ = 0;  // the last run or step sent
    std::vector<std::pair<int, std::string>> watchNames_;  // watchpoint numbers and what the user typed
    bool recheck_ = false;             // gdb refused a run it had started: ask it the state
    int runToBreakpoint_ = 0;          // the one-time breakpoint of the last run to a line
    bool dropRunTo_ = false;           // the program stopped since: that breakpoint goes

    void handle(const MiRecord& r);
    void handleStopped(const MiValue& results);
    void takeRecords();
    void settle();
    // Sends a run or step; waits a moment for gdb's answer, then leaves it
    // to poll (the program is Running meanwhile).
    std::string execute(const std::string& command);
    void gdbGone(const std::string& why);
    std::uint32_t send(const std::string& command);
    // Waits for the answer to `token`; nothing when `timeoutMs` passed.
    std::optional<Reply> awaitReply(std::uint32_t token, int timeoutMs);
    std::string timeoutText(const std::string& command, int timeoutMs) const;
};

// The stop of a *stopped record's results.
StopEvent stopEventOf(const MiValue& results);
// The number of the signal gdb names `name` ("SIGKILL" 9); 0 when unknown.
int signalNumber(std::string_view name);

// The breakpoints of a -break-list answer.
std::vector<Breakpoint> breakpointsOf(const MiValue& results);

}  // namespace debugger
