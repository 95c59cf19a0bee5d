// Help and utilities: the help viewer opened by the help commands, the About
// box, and the ASCII table and calculator windows, each of which exists at
// most once.
#pragma once
#include <string>

#include "app/controller.h"
#include "app/help/key_meanings.h"
#include "tv/event.h"
#include "tv/program.h"
#include "utils/help_state.h"

namespace app {

// A window that exists at most once (ASCII table, calculator).
struct UtilityWindowSlot {
    bool exists = false;
    tv::Window* window = nullptr;
};

class HelpUtilitiesController : public Controller {
public:
    HelpUtilitiesController(tv::Program& program, utils::HelpState& help, const std::string& programDir,
                            const ui::LanguageMenus& menus, term::Multiplexer multiplexer);

    void addCommands(CommandDispatcher& table) override;
    // From the event intake: a help command opens the help viewer on its
    // topic, F1 on the focused view's; the event travels on unchanged.
    void routeHelpCommand(const tv::Event& event);

    const UtilityWindowSlot& asciiTable() const { return ascii_; }
    const UtilityWindowSlot& calculator() const { return calculator_; }
    // Shows the window, creating it when it does not exist; null when it
    // cannot be created.
    tv::Window* showAsciiTable();
    tv::Window* showCalculator();

private:
    tv::Program& program_;
    utils::HelpState& help_;
    const std::string& programDir_;
    IdeKeyMeanings keyMeanings_;
    UtilityWindowSlot ascii_, calculator_;

    void showUtilityWindow(UtilityWindowSlot& slot, tv::HelpCtx ctx);
};

}  // namespace app
