/*
 * Saves the terminal's mode, switches off line input, echo and signal keys, and restores the mode
 * on destruction.
 */
#include "app/build/suspended_key_mode.h"

#include <termios.h>
#include <unistd.h>

namespace app {

struct SuspendedKeyMode::Saved {
    termios mode;
};

SuspendedKeyMode::SuspendedKeyMode() {
    if (!isatty(STDIN_FILENO)) return;
    termios t{};
    if (tcgetattr(STDIN_FILENO, &t) != 0) return;
    // Saved before t is changed; while saved_ is null the destructor leaves the terminal alone.
    saved_ = std::make_unique<Saved>(Saved{t});
    t.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG));
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &t);
}

SuspendedKeyMode::~SuspendedKeyMode() {
    if (saved_) tcsetattr(STDIN_FILENO, TCSANOW, &saved_->mode);
}

}  // namespace app
