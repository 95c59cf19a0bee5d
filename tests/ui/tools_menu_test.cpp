// The menu bar kept in step with the tools list and the recent files: the
// Tools dialog rebuilds the Tools menu, tool entries run their programs,
// and closed files show in the File menu.
#include <gtest/gtest.h>

#include "term/keys.h"
#include "tv/menu_bar.h"
#include "tv/tv_test_support.h"
#include "ui/language_file.h"
#include "ui/tools_menu_controller.h"

using namespace ui;
using namespace term;

namespace {

constexpr const char* kLanguageFile =
    "!MENUS\n"
    "~F~ile : FILEMENU\n"
    "~O~pen... !F3 : OPENFILE\n"
    "$RECENTFILES\n"
    "E~x~it !ALTX : EXIT\n"
    "\n"
    "~T~ools : TOOLSMENU\n"
    "~C~alculator : CALCULATOR\n"
    "$TOOLS\n"
    "!END\n";

LanguageMenus languageMenus() {
    auto r = parseLanguageFile(kLanguageFile, LanguageInputs{});
    return std::get<LanguageMenus>(std::move(r));
}

tv::MenuItem toItem(const MenuEntry& e) {
    if (e.kind == EntryKind::Separator) return tv::MenuItem::separator();
    tv::MenuItem m{e.text, e.hotKeyText, e.keyCode, e.command, e.helpCtx, !e.enabled, {}};
    for (const auto& s : e.submenu) m.submenu.push_back(toItem(s));
    return m;
}

// What the application's menu conversion does, enough for these screens.
tv::Menu toBar(const MenuTree& tree) {
    tv::Menu bar;
    for (const auto& menu : tree.menus) {
        tv::MenuItem title{menu.title, {}, kbNoKey, tv::cmNone, menu.helpCtx, false, {}};
        for (const auto& e : menu.entries) title.submenu.push_back(toItem(e));
        bar.items.push_back(std::move(title));
    }
    return bar;
}

// A program that notes the commands no view took (a menu bar turns a hot
// key into its command on the way down, so look after the routing).
class RecordingProgram : public tvtest::TestProgram {
public:
    using TestProgram::TestProgram;
    void handleEvent(tv::Event& e) override {
        TestProgram::handleEvent(e);
        if (e.what == tv::evCommand) commands.push_back(tv::value(e.message.command));
    }
    std::vector<std::uint16_t> commands;
};

using Harness = tvtest::Harness<RecordingProgram>;

// The program's records and the controller that keeps its menu bar.
struct Fixture : ToolsMenuHost {
    LanguageMenus menus;
    std::vector<UserTool> tools = defaultUserTools();
    RecentFileList recent;
    Harness h{80, 25};
    std::vector<ToolCommand> ran;
    ToolRunOutcome outcome;
    bool suspendedWhileRunning = false;
    ToolsMenuController controller;

    explicit Fixture(LanguageMenus m = languageMenus())
        : menus(std::move(m)),
          controller(menus, tools, recent, *this) {
        h.program.menuBar()->setMenu(toBar(menus.tree));
    }

    void showMenus(const MenuTree& t) override { h.program.menuBar()->setMenu(toBar(t)); }
    std::string expandToolParameters(std::string_view cl) override { return "<" + std::string(cl) + ">"; }
    ToolRunOutcome runToolCommand(const ToolCommand& c) override {
        suspendedWhileRunning = h.term.suspended();
        ran.push_back(c);
        return outcome;
    }

    // Runs the Tools dialog loop with `keys` typed into it.
    void toolsDialog(const std::vector<KeyCode>& keys, const std::string& text = {},
                     const std::vector<KeyCode>& after = {}) {
        for (auto k : keys) h.term.pushKey(k);
        h.term.pushText(text);
        for (auto k : after) h.term.pushKey(k);
        h.program.resetInputExhausted();
        h.snapshots.clear();
        controller.toolsDialog(h.program);
        h.program.resetInputExhausted();
    }
    // The screen while the menu box of the title with Alt+`key` is open.
    std::string menuBox(KeyCode altKey) {
        h.key(altKey, modAlt).run();
        boxLines = h.snapshots.at(0);
        std::string all;
        for (const auto& l : boxLines) all += tvtest::trimmed(l) + "\n";
        return all;
    }
    // The row of the open box's screen that shows `s`, -1 for none.
    int boxRow(const std::string& s) const {
        for (size_t i = 0; i < boxLines.size(); ++i)
            if (boxLines[i].find(s) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
    std::vector<std::string> boxLines;
    bool showed(const std::string& s) const {
        for (const auto& snap : h.snapshots)
            for (const auto& l : snap)
                if (l.find(s) != std::string::npos) return true;
        return false;
    }
};

bool has(const std::string& screen, const std::string& s) { return screen.find(s) != std::string::npos; }

}  // namespace

TEST(ToolsMenu, ToolsDialogRebuildsTheToolsMenu) {
    Fixture f;
    EXPECT_TRUE(has(f.menuBox(kbAltT), "<.........>")) << "the placeholder stands in the menu at first";

    // New on the first line, title "~M~ake", hot key Shift+F3, OK; then OK.
    f.toolsDialog({kbAltN}, "~M~ake", {kbTab, kbTab, kbTab, kbDown, kbDown, kbDown, kbEnter, kbAltK});
    std::string box = f.menuBox(kbAltT);
    EXPECT_TRUE(has(box, "Make")) << box;
    EXPECT_TRUE(has(box, "Shift+F3")) << box;
    EXPECT_TRUE(has(box, "<.........>")) << "the placeholder moved down: " << box;
    EXPECT_LT(f.boxRow("Make"), f.boxRow("<.........>"));

    // Shift+F3 chooses the new entry from the desktop: tool 1 is command 213.
    f.h.program.commands.clear();
    f.h.key(kbShiftF3, modShift).run();
    EXPECT_EQ(f.h.program.commands, (std::vector<std::uint16_t>{213}));

    // Cancel ends the dialog, and the menu is rebuilt after it all the same:
    // both deletes took effect at once.
    f.toolsDialog({kbAltD, kbAltD, kbEsc});
    box = f.menuBox(kbAltT);
    EXPECT_FALSE(has(box, "Make")) << box;
    EXPECT_TRUE(has(box, "<.........>")) << "deleting the last tool leaves the placeholder: " << box;
    f.h.program.commands.clear();
    f.h.key(kbShiftF3, modShift).run();
    EXPECT_TRUE(f.h.program.commands.empty()) << "the old hot key is gone with its entry";
}

TEST(ToolsMenu, MenusWithoutToolsPlaceKeepTheListAndSayWhy) {
    Fixture f(builtinLanguageMenus(LanguageInputs{}));
    const MenuTree before = f.menus.tree;
    f.toolsDialog({kbAltE}, "Make", {kbEnter, kbAltK});
    EXPECT_TRUE(f.showed("$TOOLS not defined in ZARN.LNG!"));
    EXPECT_EQ(f.tools, (std::vector<UserTool>{UserTool{"Make", "", "", 0}})) << "the edit is kept";
    EXPECT_EQ(f.menus.tree, before) << "no menu changes";
    EXPECT_FALSE(f.controller.rebuildTools());
}

TEST(ToolsMenu, RunningAToolEntry) {
    Fixture f;
    f.tools = {UserTool{"~N~asm", "/usr/bin/nasm", "  -f elf $EDNAME_", 1}, UserTool{"~E~mpty", "", " ", 0}};

    EXPECT_TRUE(f.controller.runTool(f.h.program, tv::CommandCode{213}));
    ASSERT_EQ(f.ran.size(), 1u);
    EXPECT_EQ(f.ran[0], (ToolCommand{"/usr/bin/nasm", "<  -f elf $EDNAME_>"}))
        << "the command line goes through the macro expansion";
    EXPECT_TRUE(f.suspendedWhileRunning) << "the program runs on the terminal's normal screen";
    EXPECT_FALSE(f.h.term.suspended()) << "and Zarn's screen comes back";

    // Codes without a tool, and a tool that names nothing, run nothing and
    // leave the screen alone.
    f.ran.clear();
    const int suspends = f.h.term.suspends();
    for (std::uint16_t c : {215, 227}) EXPECT_FALSE(f.controller.runTool(f.h.program, tv::CommandCode{c})) << c;
    // A host that keeps the command line as it stands.
    struct BareHost : ToolsMenuHost {
        std::vector<ToolCommand>& ran;
        explicit BareHost(std::vector<ToolCommand>& r) : ran(r) {}
        void showMenus(const MenuTree&) override {}
        std::string expandToolParameters(std::string_view cl) override { return std::string(cl); }
        ToolRunOutcome runToolCommand(const ToolCommand& c) override {
            ran.push_back(c);
            return ToolRunOutcome{};
        }
    } bareHost(f.ran);
    ToolsMenuController bare(f.menus, f.tools, f.recent, bareHost);
    EXPECT_FALSE(bare.runTool(f.h.program, tv::CommandCode{214})) << "blank path and command line";
    EXPECT_TRUE(f.ran.empty());
    EXPECT_EQ(f.h.term.suspends(), suspends);

    // A shell that does not start is reported in an error box.
    f.outcome = ToolRunOutcome{false, "Execute error : \nCould not execute command:\n/usr/bin/nasm"};
    f.h.snapshots.clear();
    f.controller.runTool(f.h.program, tv::CommandCode{213});
    EXPECT_TRUE(f.showed("Could not execute command:"));
}

TEST(ToolsMenu, ClosedFilesShowInTheFileMenu) {
    Fixture f;
    EXPECT_FALSE(has(f.menuBox(kbAltF), "1. ")) << "no recent file entries while the list is empty";

    f.controller.addRecentFile("/work/a.asm");
    f.controller.addRecentFile("/work/a.asm");
    f.controller.addRecentFile("/home/user/projects/demo/main.asm");
    const std::string box = f.menuBox(kbAltF);
    EXPECT_TRUE(has(box, "1. .../demo/main.asm")) << box;
    EXPECT_TRUE(has(box, "2. /work/a.asm")) << box;
    EXPECT_TRUE(has(box, "3. /work/a.asm")) << "a file closed twice fills two slots: " << box;
    EXPECT_FALSE(has(box, "4. ")) << box;
    const int open = f.boxRow("Open"), first = f.boxRow("1. "), third = f.boxRow("3. "),
              exit = f.boxRow("Exit");
    EXPECT_TRUE(open < first && first < third && third < exit) << "the entries stand where $RECENTFILES stood";

    // Choosing an entry gives the remembered path; codes without a name, none.
    f.h.program.commands.clear();
    f.h.key(kbAltF, modAlt).key(kbDown).key(kbEnter).run();
    ASSERT_EQ(f.h.program.commands, (std::vector<std::uint16_t>{233}));
    EXPECT_EQ(f.controller.recentFile(tv::CommandCode{233}), "/home/user/projects/demo/main.asm");
    for (std::uint16_t c : {236, 237, 238, 242})
        EXPECT_EQ(f.controller.recentFile(tv::CommandCode{c}), std::nullopt) << c;
}

TEST(ToolsMenu, RecentFilesWithoutAPlaceAreStillKept) {
    Fixture f(builtinLanguageMenus(LanguageInputs{}));
    const MenuTree before = f.menus.tree;
    f.controller.addRecentFile("/work/a.asm");
    EXPECT_EQ(f.recent.names[0], "/work/a.asm");
    EXPECT_EQ(f.menus.tree, before);
    EXPECT_EQ(f.controller.recentFile(tv::CommandCode{233}), "/work/a.asm");
}
