// While the terminal is suspended it is in its normal (line) mode, so a
// single key would not be read until Enter. This guard switches standard
// input to character-at-a-time without echo for the wait, and back after;
// guards may nest (the inner one puts back what the outer one set).
// Ctrl+C, Ctrl+\ and Ctrl+Z are keys then, not signals: a user who pressed
// Ctrl+C once too often to stop a program must not end Zarn with it.
#pragma once
#include <memory>

namespace app {

class SuspendedKeyMode {
public:
    SuspendedKeyMode();   // does nothing when standard input is no terminal
    ~SuspendedKeyMode();
    SuspendedKeyMode(const SuspendedKeyMode&) = delete;
    SuspendedKeyMode& operator=(const SuspendedKeyMode&) = delete;

private:
    struct Saved;
    std::unique_ptr<Saved> saved_;
};

}  // namespace app
