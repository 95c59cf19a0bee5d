/*
 * Maps the screen size option to a terminal size and asks the terminal for it, going back to a
 * second option when the first is refused.
 */
#include "app/screen/screen_size.h"

namespace app {

std::optional<term::ScreenSize> screenSizeFor(std::uint16_t option) {
    switch (option) {
    case 2: return term::ScreenSize{132, 25};
    case 3: return term::ScreenSize{132, 43};
    case 4: return term::ScreenSize{132, 50};
    case 5: return term::ScreenSize{132, 60};
    case 6: return term::ScreenSize{80, 60};
    default: return std::nullopt;
    }
}

bool applyScreenSize(term::Terminal& terminal, std::uint16_t option, std::uint16_t fallback) {
    const auto wanted = screenSizeFor(option);
    if (!wanted || terminal.requestSize(*wanted)) return true;
    // The result of this request is not looked at: false tells the caller only that `option`
    // failed.
    if (const auto back = screenSizeFor(fallback)) terminal.requestSize(*back);
    return false;
}

}  // namespace app
