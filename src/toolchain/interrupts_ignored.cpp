/*
 * Ignores SIGINT and SIGQUIT from construction to destruction and then restores the saved actions,
 * so nested guards must end in reverse order.
 */
#include "toolchain/interrupts_ignored.h"

namespace toolchain {

InterruptsIgnored::InterruptsIgnored() {
    struct sigaction ign {};
    ign.sa_handler = SIG_IGN;
    sigemptyset(&ign.sa_mask);
    ::sigaction(SIGINT, &ign, &oldInt_);
    ::sigaction(SIGQUIT, &ign, &oldQuit_);
}

InterruptsIgnored::~InterruptsIgnored() {
    ::sigaction(SIGINT, &oldInt_, nullptr);
    ::sigaction(SIGQUIT, &oldQuit_, nullptr);
}

}  // namespace toolchain
