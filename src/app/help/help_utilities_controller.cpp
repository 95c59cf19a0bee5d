/*
 * Runs the help commands and the two utility windows. Dialogs such as About are built for each
 * call and run modally, while the ASCII table and the calculator stay on the desktop, each
 * remembered in a slot that showUtilityWindow checks before use. Help itself is opened by
 * routeHelpCommand from the raw event, not from the command table.
 */
#include "app/help/help_utilities_controller.h"

#include <algorithm>

#include "app/help/about_box.h"
#include "tv/desktop.h"
#include "ui/command_name_table.h"
#include "tv/message_box.h"
#include "utils/ascii_table_window.h"
#include "utils/calculator_window.h"
#include "utils/help_commands.h"
#include "utils/help_window.h"

namespace app {

namespace {

// These contexts also identify the windows: showUtilityWindow picks what to build by them and
// recognises its window again by them.
constexpr tv::HelpCtx hcAsciiTable{1049};
constexpr tv::HelpCtx hcCalculator{1070};

}  // namespace

HelpUtilitiesController::HelpUtilitiesController(tv::Program& program, utils::HelpState& help,
                                                 const std::string& programDir, const ui::LanguageMenus& menus,
                                                 term::Multiplexer multiplexer)
    : program_(program), help_(help), programDir_(programDir), keyMeanings_(menus, multiplexer) {}

void HelpUtilitiesController::addCommands(CommandDispatcher& table) {
    table.add(cmd::HelpAbout, [this](tv::CommandCode) {
        std::unique_ptr<tv::Dialog> box = makeAboutBox();
        if (box) program_.execView(*box);
    });
    table.add(cmd::AsciiTable, [this](tv::CommandCode) { showAsciiTable(); });
    table.add(cmd::HelpKeyTest, [this](tv::CommandCode) {
        tv::Desktop* desktop = program_.desktop();
        if (!desktop) return;
        std::unique_ptr<ui::KeyTestDialog> box = ui::makeKeyTestDialog(keyMeanings_, desktop->size());
        box->helpCtx = ui::lookupCommandName("HELPKEYTEST").helpCtx;  // its hint on the status line
        program_.execView(*box);
    });
    table.add(cmd::Calculator, [this](tv::CommandCode) { showCalculator(); });
    // The event intake has shown the help already; the rows consume them.
    for (tv::CommandCode c : {cmd::Help, cmd::HelpOpcodes, cmd::HelpExtendedAscii, cmd::HelpKeyCodes,
                              cmd::HelpScanCodes, cmd::HelpContents, cmd::HelpIndex})
        table.add(c, [](tv::CommandCode) {});
}

tv::Window* HelpUtilitiesController::showAsciiTable() {
    showUtilityWindow(ascii_, hcAsciiTable);
    // Null when there is no desktop or the window could not be inserted.
    return ascii_.exists ? ascii_.window : nullptr;
}

tv::Window* HelpUtilitiesController::showCalculator() {
    showUtilityWindow(calculator_, hcCalculator);
    return calculator_.exists ? calculator_.window : nullptr;
}

void HelpUtilitiesController::routeHelpCommand(const tv::Event& event) {
    // One help window at a time: a second would share the help state.
    if (help_.open) return;
    const tv::CommandCode code = event.message.command;
    std::optional<tv::HelpCtx> ctx = utils::helpContextOfCommand(code);
    // Plain Help has no fixed topic; it takes the context of whatever is active now. A command
    // without a context opens nothing.
    if (code == cmd::Help) ctx = program_.getHelpCtx();
    if (!ctx) return;
    utils::runHelp(program_, help_, utils::helpFilePath(programDir_), *ctx, [this](const std::string& text) {
        tv::messageBox(program_, text, tv::mfError | tv::mfOKButton);
    });
}

void HelpUtilitiesController::showUtilityWindow(UtilityWindowSlot& slot, tv::HelpCtx ctx) {
    tv::Desktop* desktop = program_.desktop();
    if (!desktop) return;
    // A slot whose window was closed meanwhile is free again.
    if (slot.exists) {
        const auto& kids = desktop->children();
        // The pointer is looked up among the desktop's children before it is followed, since a
        // closed window leaves it dangling. The context test then catches another window that was
        // allocated at the same address. A window must therefore carry the context passed here, or
        // every call would open a new one.
        const bool alive = std::find(kids.begin(), kids.end(), slot.window) != kids.end() && slot.window->helpCtx == ctx;
        if (!alive) slot = {};
    }
    if (slot.exists) {
        slot.window->show();
        slot.window->select();
        return;
    }
    // The slot is checked against the desktop above, so the windows need no
    // close callback (one would run during teardown too).
    std::unique_ptr<tv::Window> window = ctx == hcCalculator
                                             ? utils::makeCalculatorWindow(desktop->getExtent(), nullptr)
                                             : utils::makeAsciiTableWindow(nullptr);
    // The slot is filled only after a successful insert; otherwise it stays free and the next call
    // tries again.
    if (tv::Window* w = program_.insertWindow(std::move(window))) {
        slot.exists = true;
        slot.window = w;
    }
}

}  // namespace app
