// Writing to a pipe or a child's input without SIGPIPE: a reader that went
// away (a spooler, gdb, llvm-mca) gives a failed write instead of ending Zarn,
// whatever the program's own disposition of SIGPIPE is.
#pragma once
#include <csignal>
#include <string_view>

namespace term {

// Holds SIGPIPE blocked in this thread while it lives; a SIGPIPE raised
// meanwhile by this thread's writes is consumed before the mask goes back.
class SigpipeBlock {
public:
    SigpipeBlock();
    ~SigpipeBlock();
    SigpipeBlock(const SigpipeBlock&) = delete;
    SigpipeBlock& operator=(const SigpipeBlock&) = delete;

private:
    sigset_t pipeSet_{};
    sigset_t old_{};
    bool wasPending_ = false;
};

// Writes all of `data` to `fd`, retrying after signals; false on any error
// (EPIPE included). Call it under a SigpipeBlock.
bool writeAll(int fd, std::string_view data);

// Both: one write of `data` with SIGPIPE held off.
bool writeAllNoSigpipe(int fd, std::string_view data);

}  // namespace term
