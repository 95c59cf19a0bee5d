/*
 * Adds four signals to the calling thread's mask; SIG_BLOCK keeps those already blocked.
 */
#include "term/thread_signals.h"

#include <pthread.h>

#include <csignal>
#include <initializer_list>

namespace term {

void blockEndingSignalsInThisThread() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : {SIGHUP, SIGTERM, SIGINT, SIGQUIT}) sigaddset(&set, sig);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

}  // namespace term
