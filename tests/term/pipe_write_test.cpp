// Writes to a pipe whose reader went away fail with EPIPE and leave the
// program running, though SIGPIPE keeps its default action (ending it).
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <string>

#include "term/pipe_write.h"

namespace {

TEST(PipeWrite, AGoneReaderFailsTheWriteAndEndsNothing) {
    const auto old = std::signal(SIGPIPE, SIG_DFL);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    EXPECT_TRUE(term::writeAllNoSigpipe(fds[1], "first\n"));
    ::close(fds[0]);
    EXPECT_FALSE(term::writeAllNoSigpipe(fds[1], std::string(100000, 'x')));
    EXPECT_FALSE(term::writeAllNoSigpipe(fds[1], "again\n")) << "and still here";
    ::close(fds[1]);
    sigset_t pending;
    sigpending(&pending);
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0) << "no SIGPIPE left waiting for a later unblock";
    std::signal(SIGPIPE, old);
}

}  // namespace
