// The help viewer inside the running application: F1, the help menu's
// commands and the opcode help on the word at the cursor.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/app_fixture.h"
#include "asmtools/asm_editor.h"
#include "asmtools/edit_window.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "ui/hints.h"
#include "utils/help_file.h"
#include "utils/help_window.h"

namespace {

using apptest::AppFixture;

// Records what the help window shows each time the loop goes idle inside it.
struct HelpApp : AppFixture {
    struct Seen {
        std::string screen;
        tv::HelpCtx context{0};
        std::string selected;
        int helpWindows = 0;
    };
    std::vector<Seen> seen;
    std::function<void(utils::HelpWindow&)> atIdle;

    HelpApp() : AppFixture({"/nowhere/help.asm"}) {
        records.programDir = std::string(ZARN_SOURCE_DIR) + "/data/";
        env.onIdle = [this] {
            if (!records.help.open) return;
            Seen s;
            utils::HelpWindow* help = nullptr;
            for (tv::View* v : app->desktop()->children())
                if (auto* h = dynamic_cast<utils::HelpWindow*>(v)) help = h, ++s.helpWindows;
            if (!help) return;
            app->render();
            s.screen = term.text();
            s.context = help->viewer().context();
            s.selected = help->viewer().selectedText();
            seen.push_back(s);
            if (atIdle) atIdle(*help);
        };
    }
};

TEST(HelpWiring, F1OpensContextHelpOnceAndEscClosesIt) {
    HelpApp f;
    f.post(111);
    f.atIdle = [&](utils::HelpWindow&) {
        if (f.seen.size() == 1) f.post(111);  // F1 again while the help is up
    };
    f.run();
    ASSERT_GE(f.seen.size(), 2u) << "the help was still up after the second F1";
    EXPECT_NE(f.seen[0].screen.find("Zarn Help"), std::string::npos);
    // F1 in an edit window: the editor's help, not the missing topic.
    EXPECT_EQ(f.seen[0].context, asmtools::hcEditWindow);
    EXPECT_NE(f.seen[0].screen.find("Edit windows"), std::string::npos) << f.seen[0].screen;
    for (const auto& s : f.seen) EXPECT_EQ(s.helpWindows, 1) << "F1 inside the help opens no second window";
    EXPECT_FALSE(f.records.help.open);
}

TEST(HelpWiring, ContentsLinkIsFollowedAndBackReturns) {
    HelpApp f;
    f.post(185);
    f.atIdle = [&](utils::HelpWindow&) {
        if (f.seen.size() == 1) {
            f.term.pushKey(term::kbTab);  // Menus -> Editor keys
            f.term.pushKey(term::kbEnter);
        } else if (f.seen.size() == 2) {
            f.term.pushKey(term::kbAltF1);
        }
        // Keeps this pass from ending the input while keys are still to come.
        if (f.seen.size() < 3) f.app->putEvent(tv::Event{});
    };
    f.run();
    ASSERT_EQ(f.seen.size(), 3u);
    EXPECT_EQ(f.seen[0].context, tv::HelpCtx{1});
    EXPECT_EQ(f.seen[0].selected, "Menus");
    EXPECT_NE(f.seen[1].screen.find("Ctrl+Left"), std::string::npos) << f.seen[1].screen;
    EXPECT_EQ(f.seen[2].context, tv::HelpCtx{1});
    EXPECT_EQ(f.seen[2].selected, "Editor keys");
}

TEST(HelpWiring, HelpCommandsOpenTheirTopics) {
    const struct {
        std::uint16_t command;
        const char* shows;
    } cases[] = {
        {186, "Index"}, {170, "AAA"}, {171, "Extended ASCII"}, {177, "Key codes"}, {178, "Scan codes"},
    };
    for (const auto& c : cases) {
        HelpApp f;
        f.post(c.command);
        f.run();
        ASSERT_FALSE(f.seen.empty()) << c.command;
        EXPECT_NE(f.seen.front().screen.find(c.shows), std::string::npos) << c.command << "\n" << f.seen.front().screen;
    }
}

TEST(HelpWiring, OpcodeHelpOnTheWordAtTheCursor) {
    const struct {
        const char* line;
        const char* shows;     // on the screen of the topic that opens
        const char* selected;  // in the list when nothing matched
    } cases[] = {
        {"mov ax,bx", " MOV  Move", ""},
        {"rep movsw", " MOVS MOVSB MOVSW", ""},
        {"jnz again", "Conditional jumps and loops", ""},
        {"jmp again", " JMP JMPF  Jump", ""},
        {"setne al", "Set byte on condition", ""},
        {"setz al", "Set byte on condition", ""},
        {"cmovne eax,ebx", "Conditional move", ""},
        {"cmovz eax,ebx", "Conditional move", ""},
        {"fninit", "Initialize floating-point unit", ""},
        {"movzzz ax", "MOVSX", "MOV"}  // the first of its letter, scrolled into view
    };
    for (const auto& c : cases) {
        HelpApp f;
        const std::string line = c.line;
        f.term.pushText(line);
        f.term.pushKey(term::kbHome);
        if (line.rfind("rep ", 0) == 0) f.term.pushKey(term::kbCtrlRight);
        f.run();
        // The built-in menus give topic search no key: the command itself.
        f.post(189);
        f.run();
        ASSERT_FALSE(f.seen.empty()) << c.line;
        EXPECT_NE(f.seen.front().screen.find(c.shows), std::string::npos) << c.line << "\n" << f.seen.front().screen;
        if (*c.selected) {
            EXPECT_EQ(f.seen.front().selected, c.selected) << c.line;
        }
    }
}

TEST(HelpWiring, TopicSearchWithoutAWordDoesNothing) {
    HelpApp f;
    f.term.pushText("   ");
    f.run();
    f.post(189);
    f.run();
    EXPECT_TRUE(f.seen.empty()) << "no help window for a blank line";
    EXPECT_FALSE(f.records.help.searchPending);
}

TEST(HelpWiring, MissingHelpFileIsReported) {
    HelpApp f;
    f.records.programDir = "/nonexistent/";
    f.post(185);
    f.run();
    EXPECT_TRUE(f.seen.empty());
    EXPECT_NE(f.term.text().find("Could not open help file."), std::string::npos);
}

}  // namespace

namespace {

// F1 in a dialog: while a command runs (whichever view carries it out),
// its menu entry's context waits for a focused view without a topic.
TEST(HelpWiring, F1InADialogOpensTheTopicOfTheCommandThatOpenedIt) {
    HelpApp f;
    std::vector<std::vector<tv::HelpCtx>> whileRunning;
    f.env.onIdle = [&] {
        whileRunning.push_back(f.records.help.runningCommands);
        if (dynamic_cast<tv::Dialog*>(f.app->modalView())) f.term.pushKey(term::kbEsc);
    };
    f.post(130);  // Options|Directories
    f.run();
    ASSERT_FALSE(whileRunning.empty());
    EXPECT_TRUE(std::any_of(whileRunning.begin(), whileRunning.end(), [](const auto& r) {
        return !r.empty() && r.back() == tv::HelpCtx{1037};
    })) << "the dialog ran inside its command";
    EXPECT_TRUE(f.records.help.runningCommands.empty()) << "every command ended";
    const auto file = utils::loadHelpFile(utils::helpFilePath(std::string(ZARN_SOURCE_DIR) + "/data/"));
    ASSERT_TRUE(file);
    const tv::HelpCtx dialogWithoutTopic{0xFF2D};  // the Find dialog's own
    EXPECT_EQ(utils::helpContextFor(*file, dialogWithoutTopic, {tv::HelpCtx{36}}), tv::HelpCtx{36});
    EXPECT_EQ(utils::helpContextFor(*file, tv::HelpCtx{1130}, {tv::HelpCtx{1091}}), tv::HelpCtx{1130})
        << "a control's own topic wins";
    EXPECT_EQ(utils::helpContextFor(*file, tv::hcNoContext, {}), tv::hcNoContext);
}

// Every help context with a status-line hint has a topic.
TEST(HelpWiring, EveryHintedContextHasATopic) {
    const auto file = utils::loadHelpFile(utils::helpFilePath(std::string(ZARN_SOURCE_DIR) + "/data/"));
    ASSERT_TRUE(file);
    for (std::uint32_t c = 1; c <= 0xFFFF; ++c) {
        const tv::HelpCtx ctx{static_cast<std::uint16_t>(c)};
        if (!ui::hintFor(ctx).empty()) {
            EXPECT_TRUE(file->has(ctx)) << c << ": " << ui::hintFor(ctx);
        }
    }
}

}  // namespace
