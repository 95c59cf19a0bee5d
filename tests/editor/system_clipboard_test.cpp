// The system clipboard's reader run as an outside program (small shell
// scripts stand in for wl-paste and xclip), and when its text counts as
// newer than what Zarn put there.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "editor/system_clipboard.h"

using namespace editor;

namespace {

// Makes an argument vector for the shell, so a case picks both the reader's output bytes and its
// exit status. The doubled backslashes leave one for the shell's printf, which turns \377 into the
// byte 0xFF.
std::vector<std::string> script(const std::string& shell) { return {"/bin/sh", "-c", shell}; }

TEST(SystemClipboardReader, TakesOnlyTextOfAReaderThatEndsWell) {
    struct Case {
        const char* what;
        std::vector<std::string> command;
        std::optional<std::string> want;
        // None beside an absent text means there is nothing to tell the user.
        PasteRefusal why = PasteRefusal::None;  // what the user is told, for text not taken
    };
    // A reader that fails, is missing, is killed or prints nothing gives no text and no reason;
    // only NUL bytes, slowness and size carry one. 16 MiB is 16,777,216 bytes, so the 17,000,000
    // printed here lie just above the limit.
    const std::vector<Case> cases = {
        {"text", script("printf 'mov eax, 1\\r\\n\\tret'"), "mov eax, 1\r\n\tret"},
        {"bytes that are not UTF-8", script("printf '\\377\\376x'"), "\xFF\xFEx"},
        {"a failing reader", script("printf text; exit 1"), std::nullopt},
        {"nothing on the clipboard", script("true"), std::nullopt},
        {"not text (a NUL byte)", script("printf 'a\\000b'"), std::nullopt, PasteRefusal::NotText},
        {"a missing program", {"/no/such/reader"}, std::nullopt},
        {"an empty command", {}, std::nullopt},
        {"a reader killed by a signal", script("printf text; kill -9 $$"), std::nullopt},
        {"a reader that hangs", script("printf early; exec sleep 30"), std::nullopt, PasteRefusal::TooSlow},
        {"a reader whose child keeps the output open", script("printf early; sleep 30 & exit 0"), std::nullopt,
         PasteRefusal::TooSlow},
        {"more than 16 MiB", script("head -c 17000000 /dev/zero | tr '\\000' x"), std::nullopt,
         PasteRefusal::TooLarge},
    };
    for (const Case& c : cases) {
        PasteRefusal why = PasteRefusal::None;
        // The 300 ms cover both ways of hanging. In the second the shell exits at once with status
        // 0, but its background child has inherited the output and holds it open for 30 seconds,
        // so the exit status alone does not show that the text is complete.
        EXPECT_EQ(runClipboardReader(c.command, std::chrono::milliseconds(300), &why), c.want) << c.what;
        EXPECT_EQ(why, c.why) << c.what;
    }
}

// Sets an environment variable for the scope and puts the old value back.
struct EnvScope {
    // The old value is copied before setenv, which may invalidate the pointer getenv returned. A
    // variable that was not set leaves old_ empty, and the destructor then unsets it rather than
    // making it an empty string. Only the pointer to the name is kept, so the name must outlive
    // the scope, as a literal does.
    EnvScope(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~EnvScope() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SystemClipboardReader, TheCommandFollowsTheDisplayAndPath) {
    char dir[] = "/tmp/zarn_path_XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    // The stubs are never run: the test compares the command chosen, which needs only an
    // executable file of the right name.
    const auto install = [&dir](const char* name) {
        const std::string p = std::string(dir) + "/" + name;
        FILE* f = std::fopen(p.c_str(), "w");
        std::fputs("#!/bin/sh\n", f);
        std::fclose(f);
        ::chmod(p.c_str(), 0755);
    };
    using Command = std::vector<std::string>;
    const Command wl{"wl-paste", "-n", "-t", "text"}, xclip{"xclip", "-o", "-selection", "clipboard"}, xsel{"xsel", "-ob"};
    // PATH holds nothing but the temporary directory, so readers installed on the machine cannot
    // change the result.
    EnvScope path("PATH", dir);
    install("xsel");
    {
        EnvScope w("WAYLAND_DISPLAY", nullptr), x("DISPLAY", nullptr);
        EXPECT_EQ(systemPasteCommand(), Command{}) << "no display";
    }
    {
        // With both displays set, the programs are added from the least preferred to the most
        // preferred, and each one takes over from the one before.
        EnvScope w("WAYLAND_DISPLAY", "wayland-0"), x("DISPLAY", ":0");
        EXPECT_EQ(systemPasteCommand(), xsel) << "no wl-paste: the X reader";
        install("xclip");
        EXPECT_EQ(systemPasteCommand(), xclip) << "xclip before xsel";
        install("wl-paste");
        EXPECT_EQ(systemPasteCommand(), wl);
    }
    {
        EnvScope w("WAYLAND_DISPLAY", "wayland-0"), x("DISPLAY", nullptr);
        EXPECT_EQ(systemPasteCommand(), wl);
    }
    {
        // wl-paste is still installed here, so only the empty variable can turn the choice to
        // xclip.
        EnvScope w("WAYLAND_DISPLAY", ""), x("DISPLAY", ":1");
        EXPECT_EQ(systemPasteCommand(), xclip) << "an empty WAYLAND_DISPLAY is none";
    }
    for (const char* name : {"xsel", "xclip", "wl-paste"}) std::remove((std::string(dir) + "/" + name).c_str());
    ::rmdir(dir);
}

TEST(SystemClipboard, OutsideTextIsNewerUnlessItIsWhatZarnShared) {
    char dir[] = "/tmp/zarn_clip_XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    const std::string file = std::string(dir) + "/board";
    // Opening with "wb" empties the file first, so each call replaces the whole clipboard; binary
    // mode keeps CR LF as given.
    const auto systemHolds = [&file](const std::string& text) {
        FILE* f = std::fopen(file.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    };
    SystemClipboard board;
    systemHolds("outside");
    EXPECT_EQ(board.newerText(), std::nullopt) << "no reader set";
    board.setReader({"cat", file});
    EXPECT_EQ(board.newerText(), "outside") << "before Zarn shared anything";
    // Noting a text does not write the file: it still holds "outside", which differs from the
    // noted text and so stays newer.
    board.noteShared("zarn's\nblock");
    EXPECT_EQ(board.newerText(), "outside");
    systemHolds("zarn's\nblock");
    EXPECT_EQ(board.newerText(), std::nullopt) << "what Zarn put there";
    systemHolds("zarn's\r\nblock\n");
    EXPECT_EQ(board.newerText(), std::nullopt) << "line ends aside, the same text";
    // A space where the shared text had a line end makes it another text.
    systemHolds("zarn's block");
    EXPECT_EQ(board.newerText(), "zarn's block");
    std::remove(file.c_str());
    EXPECT_EQ(board.newerText(), std::nullopt) << "the reader fails";
    ::rmdir(dir);

    // Line ends inside the text count, and so does an empty line, but not their kind: a lone CR,
    // CR LF and LF give the same digest, and one at the very end is ignored.
    EXPECT_NE(SystemClipboard::digest("a\nb"), SystemClipboard::digest("ab"));
    EXPECT_NE(SystemClipboard::digest("a\n\nb"), SystemClipboard::digest("a\nb"));
    EXPECT_EQ(SystemClipboard::digest("a\rb\r\n"), SystemClipboard::digest("a\nb"));
}

}  // namespace
