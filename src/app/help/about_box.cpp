/*
 * Builds the About dialog from two text blocks and a default OK button, and hands it to the
 * caller, who runs it and owns it.
 */
#include "app/help/about_box.h"

#include <string>

#include "tv/button.h"
#include "tv/static_text.h"

namespace app {

std::unique_ptr<tv::Dialog> makeAboutBox() {
    auto d = std::make_unique<tv::Dialog>(tv::Rect(0, 0, 60, 19), "About");
    d->options |= tv::ofCentered;
    // A leading \x03 centres a line. It stands in its own literal because a hex escape would
    // swallow following hex digits, such as the "E" of "Edit".
    d->add(std::make_unique<tv::StaticText>(
        tv::Rect(2, 2, 58, 7),
        std::string("\x03") + kAboutVersionText +
            "\n\n\x03" "An integrated development environment\n\x03" "for assembly programmers"));
    d->add(std::make_unique<tv::StaticText>(
        tv::Rect(2, 9, 58, 14),
        "\x03" "Edit, assemble, link and run from one screen.\n\n"
        "\x03" "Press F1 for help on any command."));
    d->add(std::make_unique<tv::Button>(tv::Rect(24, 16, 34, 18), "O~K", tv::cmOK, tv::bfDefault));
    return d;
}

}  // namespace app
