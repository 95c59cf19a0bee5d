/*
 * Writes a buffer completely while a scoped guard keeps SIGPIPE from being delivered to the
 * calling thread.
 */
#include "term/pipe_write.h"

#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace term {

SigpipeBlock::SigpipeBlock() {
    sigemptyset(&pipeSet_);
    sigaddset(&pipeSet_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    // A SIGPIPE already pending here is not ours, so the destructor must leave it.
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipeSet_, &old_);
}

SigpipeBlock::~SigpipeBlock() {
    // Drain before restoring the mask, since unblocking would deliver a pending signal at once.
    // The zero timeout makes this a poll.
    if (!wasPending_) {
        const timespec zero{0, 0};
        while (sigtimedwait(&pipeSet_, nullptr, &zero) == SIGPIPE) {}
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool writeAllNoSigpipe(int fd, std::string_view data) {
    const SigpipeBlock block;
    return writeAll(fd, data);
}

}  // namespace term
