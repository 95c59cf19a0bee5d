// The program-wide state of the build commands.
#pragma once

namespace toolchain {

struct BuildFlags {
    bool Assembled = false;
    bool ExecutableUpToDate = false;
    bool AssembleFailed = false;
    bool LinkFailed = false;
    int lastExitCode = 0;  // of the last program Run started

    // Any edit of a source text makes the next Run build again.
    void sourceEdited() {
        Assembled = false;
        ExecutableUpToDate = false;
    }
};

}  // namespace toolchain
