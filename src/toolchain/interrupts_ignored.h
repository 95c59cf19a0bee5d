// While the terminal is given to another program (the user's program, the
// screen that waits for a key after it), Ctrl+C and Ctrl+\ must reach only
// that program: this guard ignores SIGINT and SIGQUIT for its lifetime and
// puts the earlier handlers back after. Guards nest.
#pragma once
#include <csignal>

namespace toolchain {

class InterruptsIgnored {
public:
    InterruptsIgnored();
    ~InterruptsIgnored();
    InterruptsIgnored(const InterruptsIgnored&) = delete;
    InterruptsIgnored& operator=(const InterruptsIgnored&) = delete;

private:
    struct sigaction oldInt_ {};
    struct sigaction oldQuit_ {};
};

}  // namespace toolchain
