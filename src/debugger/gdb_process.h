// gdb as a child process: its machine interface on two pipes, and a
// pseudo-terminal for the program under test, so that the program's output
// never reaches Zarn's screen. Reading never blocks longer than asked.
#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

namespace debugger {

class GdbProcess {
public:
    GdbProcess() = default;
    GdbProcess(const GdbProcess&) = delete;
    GdbProcess& operator=(const GdbProcess&) = delete;
    ~GdbProcess();

    // Starts `gdbPath` with `args`; an empty text on success, otherwise why
    // not (the program is missing, no pseudo-terminal).
    std::string start(const std::string& gdbPath, const std::vector<std::string>& args);
    bool running() const { return pid_ > 0; }
    // The pseudo-terminal the program under test gets as its terminal.
    const std::string& programTerminal() const { return ptyName_; }

    // Writes one command line; false when gdb no longer reads.
    bool send(const std::string& line);
    // Waits up to `timeoutMs` for output and appends the complete lines that
    // came (without line ends). False once gdb has closed its output.
    bool readLines(int timeoutMs, std::vector<std::string>& out);
    // What the program wrote on its terminal since the last call.
    std::string takeProgramOutput();
    // Types `bytes` on the program's terminal.
    void typeToProgram(const std::string& bytes);
    // Sends SIGINT to gdb (it passes the interrupt to the program).
    void interrupt();
    // Ends gdb (if still there) and reaps it; the exit status, -1 when killed.
    void stop();

private:
    pid_t pid_ = -1;
    int toGdb_ = -1, fromGdb_ = -1, ptyMaster_ = -1;
    std::string ptyName_;
    std::string partial_;  // a line gdb has not finished yet
    bool eof_ = false;
    void closeAll();
};

// The full path of `program` (a name is looked up in PATH); empty when it
// cannot be run.
std::string findProgram(const std::string& program);

}  // namespace debugger
