// The whole program on the headless terminal, driven by the fuzzer's bytes:
// keys (with Shift, Ctrl and Alt), typed characters, mouse clicks, drags and
// the wheel, and resizes, on up to two source files with tabs, CR LF and
// UTF-8. The quitting key is left out of the input; each run ends on the
// quit path instead, answering No to every question, so that the end of
// the program is tried with whatever windows the input left open. Outside
// programs are recorded, not run, and the program paths lead nowhere; the
// files live in a private directory of their own.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "term/keys.h"

namespace {

using namespace term;

const KeyCode kKeys[] = {
    kbEsc, kbEnter, kbBack, kbTab, kbShiftTab, kbSpace, kbHome, kbUp, kbPgUp, kbLeft, kbRight, kbEnd, kbDown,
    kbPgDn, kbIns, kbDel, kbCtrlLeft, kbCtrlRight, kbCtrlEnd, kbCtrlPgDn, kbCtrlHome, kbCtrlPgUp, kbCtrlIns,
    kbShiftIns, kbCtrlDel, kbShiftDel, kbCtrlBack, kbAltBack, kbCtrlEnter,
    kbF1, kbF2, kbF3, kbF4, kbF5, kbF6, kbF7, kbF8, kbF9, kbF10, kbShiftF1, kbShiftF3, kbShiftF6, kbShiftF8,
    kbCtrlF1, kbCtrlF3, kbCtrlF4, kbCtrlF5, kbCtrlF9, kbAltF1, kbAltF3, kbAltF5, kbAltF7, kbAltF8, kbAltF9,
    kbCtrlA, kbCtrlB, kbCtrlC, kbCtrlD, kbCtrlE, kbCtrlF, kbCtrlG, kbCtrlH, kbCtrlJ, kbCtrlK, kbCtrlL, kbCtrlN,
    kbCtrlO, kbCtrlP, kbCtrlQ, kbCtrlR, kbCtrlS, kbCtrlT, kbCtrlU, kbCtrlV, kbCtrlW, kbCtrlX, kbCtrlY, kbCtrlZ,
    kbCtrlLBracket, kbCtrlRBracket, kbCtrlBackslash,
    kbAltF, kbAltE, kbAltS, kbAltR, kbAltA, kbAltT, kbAltP, kbAltO, kbAltW, kbAltH, kbAltN, kbAltY, kbAltC,
    kbAlt1, kbAlt2, kbAlt3, kbAlt0,
};
constexpr std::size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];

// Characters to type: letters the dialogs take as hot keys, digits, blanks,
// punctuation of the sources, a two-byte, a wide and a four-byte one.
const char32_t kChars[] = {U'a', U'b', U'c', U'e', U'f', U'g', U'k', U'n', U'p', U'r', U's', U'v', U'x', U'y',
                           U'1', U'9', U' ', U'\t', U';', U',', U'.', U'/', U'[', U']', U'\u00E9', U'\u6F22',
                           U'\U0001F600'};
constexpr std::size_t kCharCount = sizeof kChars / sizeof kChars[0];
// Keys, Shift+keys, characters, six mouse actions, then runs; 255 resizes.
static_assert(2 * kKeyCount + kCharCount + 6 < 250);

const char kSourceA[] = "; a.asm\r\n\tglobal\t_start\r\nsection .text\r\n_start:\tmov\teax, 1 ; \xC3\xA4\r\n\tret\r\n";
const char kSourceB[] = "#include <stdio.h>\nint main(void) {\n\tputs(\"\xE6\xBC\xA2\");\n\treturn 0;\n}\n";

std::string gDir;

void writeFile(const std::string& name, const char* text) {
    std::ofstream(gDir + "/" + name, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Everything the program writes (sources saved, settings, desktop,
    // recovery copies) goes into a directory of its own.
    char tmpl[] = "/tmp/zarn-fuzz-app-XXXXXX";
    if (!::mkdtemp(tmpl)) return 0;
    gDir = tmpl;
    ::setenv("HOME", gDir.c_str(), 1);
    ::setenv("XDG_STATE_HOME", gDir.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", gDir.c_str(), 1);
    return 0;
}

// For one run the program's current directory is the private one; the
// fuzzer's own (where it keeps its corpus) comes back after it.
struct InPrivateDirectory {
    InPrivateDirectory() : back(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        entered = ::chdir(gDir.c_str()) == 0;
    }
    ~InPrivateDirectory() {
        if (back >= 0 && ::fchdir(back) != 0) std::abort();
        if (back >= 0) ::close(back);
    }
    int back;
    bool entered = false;
};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || gDir.empty()) return 0;
    const InPrivateDirectory here;
    if (!here.entered) return 0;
    writeFile("a.asm", kSourceA);
    writeFile("b.c", kSourceB);
    std::vector<std::string> files;
    if (data[0] & 1) files.push_back(gDir + "/a.asm");
    if (data[0] & 2) files.push_back(gDir + "/b.c");
    const auto prepare = [](app::ProgramRecords& r) {
        for (std::string& p : r.programs.paths) p = "/nonexistent/zarn-fuzz";
    };
    apptest::AppFixture f(files, static_cast<std::uint16_t>(data[0] >> 2), {80, 25}, prepare);
    f.existing = {gDir + "/a.asm", gDir + "/b.c"};
    f.recordOutsidePrograms();
    f.env.openFileDialog = [] { return std::optional<app::OpenFileChoice>{}; };
    f.env.configFileDialog = [](const std::string&, const std::string&) { return std::optional<std::string>{}; };
    f.env.projectFileDialog = [](const std::string&, const std::string&) { return std::optional<std::string>{}; };
    f.env.itemOptionsDialog = [](app::ProjectItem&) { return false; };
    f.run();

    std::size_t i = 1;
    const auto next = [&]() -> std::uint8_t { return i < size ? data[i++] : 0; };
    while (i < size) {
        const std::uint8_t b = next();
        if (b < 2 * kKeyCount) {
            const std::uint8_t mods = b >= kKeyCount ? modShift : modNone;
            f.term.pushKey(kKeys[b % kKeyCount], mods);
        } else if (b < 2 * kKeyCount + kCharCount) {
            const char32_t c = kChars[b - 2 * kKeyCount];
            f.term.pushKey(KeyCode{static_cast<std::uint16_t>(c < 0x80 ? c : 0)}, modNone, c);
        } else if (b < 2 * kKeyCount + kCharCount + 6) {
            // A mouse event where the next two bytes say, on the screen or just off it.
            const auto action = static_cast<MouseAction>(b - 2 * kKeyCount - kCharCount);
            const int x = next() % 84, y = next() % 28;
            f.term.pushMouse(action, x, y, action == MouseAction::Up ? mbNone : mbLeft, modNone, (b & 1) != 0);
        } else if (b == 255) {
            const int w = 10 + next() % 130, h = 4 + next() % 50;
            f.term.resize({w, h});
        } else {
            // A run of the input is handed to the program before the rest comes.
            if (!f.run()) continue;
            return 0;  // it quit through its menu
        }
    }
    if (f.run()) return 0;
    // The end of the program: Alt+X, No to every question that comes.
    f.term.pushKey(kbAltX);
    for (int k = 0; k < 8; ++k) f.term.pushKey(kbAltN);
    f.run();
    return 0;
}
