// The application's wiring of the Tools menu, the DOS command and shell,
// build all, and the tool and program option dialogs, on a headless
// terminal with outside programs replaced by recorders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/command_routes.h"
#include "app/app_fixture.h"
#include "app/ide_application.h"
#include "app/program_records.h"
#include "app/settings/tool_user_settings.h"
#include "asmtools/edit_window.h"
#include "editor/file_editor.h"
#include "term/headless_terminal.h"
#include "term/keys.h"
#include "tv/desktop.h"
#include "tv/menu_bar.h"
#include "tv/window.h"

namespace {

using toolchain::ToolKind;

// Counts the file-time broadcasts that reach the windows.
class ProbeWindow : public tv::Window {
public:
    // The counter is held by reference and must outlive the window. Broadcasts are added to the
    // event mask so that the window is offered them at all.
    explicit ProbeWindow(int& count) : tv::Window(tv::Rect(0, 0, 10, 5), "probe", tv::wnNoNumber), count_(count) {
        eventMask |= tv::evBroadcast;
    }
    // Counts first and then passes the event on, so the probe otherwise behaves as an ordinary
    // window.
    void handleEvent(tv::Event& e) override {
        if (e.what == tv::evBroadcast && e.message.command == cmd::CheckFileTime) ++count_;
        tv::Window::handleEvent(e);
    }

private:
    int& count_;
};

// A minimal tool whose parameters are just the source macro, with one option. The tildes mark the
// hot key.
toolchain::ToolDefinition definition(const std::string& name) {
    toolchain::ToolDefinition d;
    d.Name = name;
    d.Parameters = "$SOURCE_";
    d.Options = {{"-g", "~D~ebug"}};
    return d;
}

// The shared application fixture with two assemblers and two linkers, the
// user tools given, outside programs recorded and a window that counts the
// file-time broadcasts.
struct Wired : apptest::AppFixture {
    // BuiltIn leaves the menus of the records as they are; Shipped replaces them with those read
    // from the data directory.
    enum class Menus { BuiltIn, Shipped };

    // The base class receives a callback that fills in the records. It captures the parameters by
    // reference, which is enough as long as it runs before this constructor ends.
    explicit Wired(Menus menus = Menus::BuiltIn, std::vector<ui::UserTool> tools = ui::defaultUserTools(),
                   std::vector<std::string> files = {})
        : AppFixture(std::move(files), 0, {100, 30}, [&](app::ProgramRecords& r) {
              r.settings.userTools = tools;
              if (menus == Menus::Shipped) {
                  ui::LanguageInputs in;
                  // The menus are read with the same tools as the settings hold, so menu entries
                  // and tool slots agree.
                  in.tools = tools;
                  auto read = ui::readLanguageFile(std::filesystem::path(ZARN_SOURCE_DIR) / "data", in);
                  // std::get throws when the reader returned an error instead of menus, so an
                  // unreadable language file fails the test at once.
                  r.menus = std::get<ui::LanguageMenus>(std::move(read));
              }
              for (int i = 0; i < 2; ++i) {
                  r.tools.assemblers.slots[static_cast<std::size_t>(i)] = definition("Asm ~" + std::to_string(i) + "~");
                  r.tools.linkers.slots[static_cast<std::size_t>(i)] = definition("Link ~" + std::to_string(i) + "~");
              }
              // Compilers get no definition here; the test of a kind without tools relies on that.
              r.tools.assemblers.count = r.tools.linkers.count = 2;
          }) {
        // Comes before a test can post a command, so nothing outside is really started.
        recordOutsidePrograms();
        app->insertWindow(std::make_unique<ProbeWindow>(fileTimeChecks));
    }

    // Initialised before the constructor body hands it to the probe window, so counting starts at
    // 0.
    int fileTimeChecks = 0;
};

// Looks at the entry itself and then at its submenu; an empty submenu ends the recursion.
bool menuHasCommand(const std::vector<tv::MenuItem>& items, std::uint16_t c) {
    for (const auto& i : items)
        if (tv::value(i.command) == c || menuHasCommand(i.submenu, c)) return true;
    return false;
}

// Collects entry texts in menu order, each entry before those of its submenu. Both ends of the
// range are included.
std::vector<std::string> entriesWithCommands(const std::vector<tv::MenuItem>& items, std::uint16_t first,
                                             std::uint16_t last) {
    std::vector<std::string> out;
    for (const auto& i : items) {
        const auto v = tv::value(i.command);
        if (v >= first && v <= last) out.push_back(i.text);
        for (auto& s : entriesWithCommands(i.submenu, first, last)) out.push_back(s);
    }
    return out;
}

}  // namespace

// The built-in list is shorter: 194 and 209 are required of the shipped menus alone.
TEST(Wiring, MenusOfferTheToolOptionDialogs) {
    Wired shipped(Wired::Menus::Shipped);
    for (std::uint16_t c : {110, 129, 137, 155, 184, 194, 209, 228})
        EXPECT_TRUE(menuHasCommand(shipped.app->menuBar()->menu().items, c)) << "shipped menus lack " << c;
    Wired builtIn;
    for (std::uint16_t c : {110, 129, 137, 155, 184, 228})
        EXPECT_TRUE(menuHasCommand(builtIn.app->menuBar()->menu().items, c)) << "built-in menus lack " << c;
    // The wired codes left the list of missing handlers.
    for (std::uint16_t c : {110, 129, 137, 155, 184, 194, 209, 213, 227, 228})
        EXPECT_EQ(app::findRoute(tv::command(c))->route, app::CommandRoute::Application) << c;
}

TEST(Wiring, ToolOptionsStoreIntoTheSettingsRecordWhichTheBuildReads) {
    // A source on disk, so the build starts without asking to save it.
    Wired w(Wired::Menus::BuiltIn, ui::defaultUserTools(), {ZARN_SOURCE_DIR "/examples/hello.asm"});
    // Choose the second assembler, go back from the option cluster (which
    // has the focus) to Path, type the path, OK.
    w.post(129);
    // The list opens on the first assembler, so one step down selects index 1. Keys are queued
    // before run, which works through them until the input is used up.
    w.term.pushKey(term::kbDown);
    w.term.pushKey(term::kbEnter);
    w.term.pushKey(term::kbShiftTab);  // include paths
    w.term.pushKey(term::kbShiftTab);  // conditional defines
    w.term.pushKey(term::kbShiftTab);  // path
    w.term.pushText("/nowhere/yasm");
    w.term.pushKey(term::kbEnter);
    w.run();
    EXPECT_EQ(w.records.settings.selectedAssembler, 1);
    // The path lands in the slot of the assembler just chosen, not in slot 0.
    EXPECT_EQ(w.records.settings.toolSettings[1].assembler.ToolPath, "/nowhere/yasm");

    // Assemble uses the record's path for the selected tool.
    w.app->commands().enable(tv::command(124));
    w.post(124);
    w.run();
    // The message names the typed path, which proves that the build read it from the record.
    EXPECT_TRUE(w.shown("File not found: /nowhere/yasm"));

    // The linker's settings go to the linker half of the slot.
    w.post(137);
    // Enter without a move takes the first linker, index 0.
    w.term.pushKey(term::kbEnter);
    // Path is four steps back from the starting focus here, against three in the assembler dialog.
    for (int i = 0; i < 4; ++i) w.term.pushKey(term::kbShiftTab);
    w.term.pushText("/nowhere/ld");
    w.term.pushKey(term::kbEnter);
    w.run();
    EXPECT_EQ(w.records.settings.selectedLinker, 0);
    EXPECT_EQ(w.records.settings.toolSettings[0].linker.ToolPath, "/nowhere/ld");
    // The merged tool list must carry the path too, not just the settings record.
    EXPECT_EQ(app::withUserSettings(w.records.tools, w.records.settings).linkers.slots[0].settings.ToolPath,
              "/nowhere/ld");
}

// A window whose file is not on disk yet is never built silently: the
// question comes first, and nothing is built while it waits.
TEST(Wiring, ABuildAsksToSaveATextThatIsNotOnDisk) {
    Wired w(Wired::Menus::BuiltIn, ui::defaultUserTools(), {"/nowhere/a.asm"});
    // Enabled by hand so that the posted command reaches its handler.
    w.app->commands().enable(tv::command(124));
    w.post(124);
    w.run();
    EXPECT_TRUE(w.shown("is not saved yet."));
    // Neither message may appear: either would mean that the build had gone on to look for the
    // tool or the source.
    EXPECT_FALSE(w.shown("File not found"));
    EXPECT_FALSE(w.shown("not readable"));
}

TEST(Wiring, AKindWithoutToolsAnswersWithItsErrorBox) {
    Wired w;
    // The fixture defines assemblers and linkers but no compilers, so this command finds an empty
    // list and must say so instead of opening a dialog.
    w.post(228);
    w.run();
    EXPECT_TRUE(w.shown("No compilers defined !"));
}

TEST(Wiring, ProgramsDialogEditsTheProgramsRecord) {
    Wired w;
    w.post(194);
    // The text goes to the field that has the focus when the dialog opens. The checks below show
    // that it reaches that slot while the linker slot holds its own path.
    w.term.pushText("/opt/nasm");
    w.term.pushKey(term::kbEnter);
    w.run();
    EXPECT_EQ(w.records.programs[toolchain::ProgramSlot::Tasm], "/opt/nasm");
    EXPECT_EQ(w.records.programs[toolchain::ProgramSlot::Tlink], "/usr/bin/ld");
}

TEST(Wiring, ToolsDialogRebuildsTheMenuBarOrSaysThereIsNoPlace) {
    Wired shipped(Wired::Menus::Shipped);
    // Changed after the application was built, so the menu bar does not know these tools until the
    // command rebuilds it.
    shipped.records.settings.userTools = {{"~E~cho", "/bin/echo", "", 0}, {"~L~s", "/bin/ls", "", 3}};
    shipped.post(209);  // the dialog is cancelled when the input runs out
    shipped.run();
    // The range holds the codes of the user tools, the first tool at 213 and the second at 214.
    // Exactly the two new names may be there.
    EXPECT_EQ(entriesWithCommands(shipped.app->menuBar()->menu().items, 213, 227),
              (std::vector<std::string>{"~E~cho", "~L~s"}));
    EXPECT_FALSE(shipped.shown("$TOOLS not defined"));

    // The built-in menus have no $TOOLS place where entries could go, so the same command ends in
    // a message.
    Wired builtIn;
    builtIn.post(209);
    builtIn.run();
    EXPECT_TRUE(builtIn.shown("$TOOLS not defined in ZARN.LNG!"));
}

TEST(Wiring, UserToolRunsItsExpandedCommandOnTheNormalScreen) {
    // $EDNAME_ becomes the window's file name and $COLUMN_ becomes nothing here, which leaves just
    // the x behind it.
    Wired w(Wired::Menus::Shipped, {{"~E~cho", "/bin/echo", "$EDNAME_ $COLUMN_x", 0}}, {"/nowhere/a.asm"});
    w.post(213);
    w.post(214);  // no second tool: nothing runs
    w.run();
    ASSERT_EQ(w.commands.size(), 1u);
    EXPECT_EQ(w.commands[0], "/bin/echo /nowhere/a.asm x");
    // The terminal is given up while the program runs and taken back afterwards; both halves are
    // checked.
    EXPECT_TRUE(w.suspendedWhileRunning);
    EXPECT_FALSE(w.term.suspended());
    // One run sends one broadcast, and the unused second command adds none.
    EXPECT_EQ(w.fileTimeChecks, 1);

    // From here on the recorder reports that the shell cannot start, which must lead to an error
    // box.
    w.shellStarts = false;
    w.post(213);
    w.run();
    EXPECT_TRUE(w.shown("Execute error :"));
}

TEST(Wiring, PlaceholderToolRunsNothing) {
    // The default tools begin with a placeholder, so its menu command exists but has nothing to
    // run.
    Wired w(Wired::Menus::Shipped);
    w.post(213);
    w.run();
    EXPECT_TRUE(w.commands.empty());
    // The screen must not be switched away either, so the number of suspensions is checked.
    EXPECT_EQ(w.term.suspends(), 0);
}

TEST(Wiring, DosCommandRunsTheTypedTextThenWaitsForAKey) {
    Wired w;
    w.post(155);
    w.term.pushText("echo hi");  // replaces the selected single space
    w.term.pushKey(term::kbEnter);
    // Queued after Enter, so it is still unread when the command has finished and the wait begins.
    w.term.pushKey(term::charKey('x'));  // the key that returns to Zarn
    w.run();
    EXPECT_EQ(w.commands, std::vector<std::string>{"echo hi"});
    EXPECT_EQ(w.records.lastDosCommand, "echo hi");
    EXPECT_TRUE(w.suspendedWhileRunning);
    EXPECT_FALSE(w.term.suspended());
    EXPECT_NE(w.written.find("Press any key to return to Zarn..."), std::string::npos);
    EXPECT_TRUE(w.term.inputEmpty()) << "the key was taken by the wait";
    EXPECT_EQ(w.fileTimeChecks, 1);

    // The box shows the last command; Cancel keeps it and runs nothing.
    w.post(155);
    w.term.pushKey(term::kbEsc);
    w.run();
    // Still the one command from before: Esc added no second run.
    EXPECT_EQ(w.commands.size(), 1u);
    EXPECT_EQ(w.records.lastDosCommand, "echo hi");
}

TEST(Wiring, DosCommandOfOneSpaceOrNothingRunsNothing) {
    // Backspace empties the box, so the first pass submits no text and the second a single space.
    for (const char* typed : {"", " "}) {
        Wired w;
        w.post(155);
        w.term.pushKey(term::kbBack);  // the selected single space goes
        w.term.pushText(typed);
        w.term.pushKey(term::kbEnter);
        w.run();
        EXPECT_TRUE(w.commands.empty()) << "'" << typed << "'";
        EXPECT_EQ(w.term.suspends(), 0);
        // The text is remembered even though nothing was run.
        EXPECT_EQ(w.records.lastDosCommand, typed);
    }
}

TEST(Wiring, DosCommandThatCannotStartShowsTheExecuteError) {
    Wired w;
    w.shellStarts = false;
    w.post(155);
    w.term.pushText("ls");
    w.term.pushKey(term::kbEnter);
    w.run();
    EXPECT_TRUE(w.shown("Execute error :"));
    // With no command output to read, there is no wait for a key.
    EXPECT_EQ(w.written.find("Press any key"), std::string::npos);
}

TEST(Wiring, DosShellRunsTheUsersShell) {
    const char* saved = std::getenv("SHELL");
    // Copied, because setenv below may invalidate the text that getenv pointed to. Later the old
    // pointer is just tested for null.
    const std::string before = saved ? saved : "";
    // An empty SHELL counts as none, so the second pass expects /bin/sh.
    for (const char* shell : {"/bin/zsh-or-so", ""}) {
        ::setenv("SHELL", shell, 1);
        Wired w;
        w.post(110);
        w.run();
        EXPECT_EQ(w.shells, std::vector<std::string>{*shell ? shell : "/bin/sh"});
        EXPECT_TRUE(w.suspendedWhileRunning);
        EXPECT_FALSE(w.term.suspended());
        EXPECT_NE(w.written.find("to return to Zarn..."), std::string::npos);
        EXPECT_EQ(w.fileTimeChecks, 1);
    }
    // Puts the environment back for later tests; a variable that was not set is removed, not left
    // empty. The loop uses EXPECT checks, which do not leave the function, so a failed one cannot
    // skip this.
    if (saved) ::setenv("SHELL", before.c_str(), 1);
    else ::unsetenv("SHELL");
}

TEST(Wiring, BuildAllWithoutAProjectHasNoFiles) {
    Wired w;
    EXPECT_FALSE(w.app->commands().has(tv::command(184))) << "disabled without a project";
    // Forces the command on, to show that the handler itself also copes with a missing project.
    w.app->commands().enable(tv::command(184));
    w.post(184);
    w.run();
    EXPECT_TRUE(w.shown("No files in project!"));
}

TEST(Wiring, ClosingAWindowPutsItsFileIntoTheRecentFilesMenu) {
    Wired w(Wired::Menus::Shipped, ui::defaultUserTools(), {"/nowhere/a.asm"});
    // Asserted because the next line uses the first window.
    ASSERT_EQ(w.app->fileWindows().size(), 1u);
    w.app->fileWindows()[0]->close();
    w.run();
    // The newest closed file takes the first place in the list, even though it does not exist on
    // disk.
    EXPECT_EQ(w.records.settings.recentFiles.names[0], "/nowhere/a.asm");
    // Entries are numbered, with the digit as hot key: name 0 appears as "1." under command 233.
    EXPECT_EQ(entriesWithCommands(w.app->menuBar()->menu().items, 233, 237),
              std::vector<std::string>{"~1~. /nowhere/a.asm"});
    w.post(233);
    w.run();
    // The closed window is gone and the menu command has opened one new window for the same file.
    ASSERT_EQ(w.app->fileWindows().size(), 1u);
    EXPECT_EQ(w.app->fileWindows()[0]->fileName(), "/nowhere/a.asm");
}
