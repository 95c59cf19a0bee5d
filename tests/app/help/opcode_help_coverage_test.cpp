// Every operation code of the keyword table reaches a topic that names it,
// through the real topic search (the word at the cursor, command 189), and
// that topic is reached from the operation-code list. Every example of the
// instruction topics assembles with nasm.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/app_fixture.h"
#include "asmtools/asm_keyword_data.h"
#include "support/temp_dir.h"
#include "tv/desktop.h"
#include "utils/help_file.h"
#include "utils/help_layout.h"
#include "utils/help_window.h"

namespace {

using apptest::AppFixture;

// Read in two ways: through the program's own loader for contexts and links, and as plain text for
// the sections and examples.
const std::string kHelpPath = std::string(ZARN_SOURCE_DIR) + "/data/ZARN.HLP";

// Converts ASCII letters only, so the locale has no influence on the comparison.
std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Does `text` hold `name` as a word of its own?
bool namesWord(const std::string& text, const std::string& name) {
    // Only the text is converted: the name must come in upper case, or it is never found.
    const std::string t = upper(text);
    const auto isWordChar = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); };
    // A hit inside a longer word must not end the search, so it resumes one character further on.
    // For MOV in "MOVS MOV" the hit at 0 is refused because S follows; the one at 5 ends the text
    // and counts.
    for (std::size_t at = t.find(name); at != std::string::npos; at = t.find(name, at + 1)) {
        const bool before = at == 0 || !isWordChar(t[at - 1]);
        const bool after = at + name.size() >= t.size() || !isWordChar(t[at + name.size()]);
        if (before && after) return true;
    }
    return false;
}

// The table is one string of fixed-width entries without separators: entry i starts at i times the
// width, and the blanks that pad it are cut off.
std::vector<std::string> opcodeNames() {
    std::vector<std::string> names;
    const std::string_view table(asmtools::data::kOpcodeNames);
    for (int i = 0; i < asmtools::data::kOpcodeCount; ++i) {
        std::string_view e = table.substr(static_cast<std::size_t>(i) * asmtools::data::kOpcodeWidth,
                                          asmtools::data::kOpcodeWidth);
        while (!e.empty() && e.back() == ' ') e.remove_suffix(1);
        names.emplace_back(e);
    }
    return names;
}

TEST(OpcodeHelp, EveryOperationCodeReachesItsTopicByTopicSearchAndFromTheList) {
    const std::optional<utils::HelpFile> file = utils::loadHelpFile(kHelpPath);
    ASSERT_TRUE(file.has_value());
    const utils::HelpLayout list = utils::layoutTopic(file->topic(utils::hcOpcodeList), utils::kHelpWidth - 2);
    const std::vector<std::string> names = opcodeNames();
    // A fixed count, so that entries lost from the table are noticed instead of merely shortening
    // the loop below.
    ASSERT_EQ(names.size(), 291u);

    AppFixture f({"/nowhere/coverage.asm"});
    f.records.programDir = std::string(ZARN_SOURCE_DIR) + "/data/";
    std::vector<tv::HelpCtx> reached;
    // Runs whenever the loop goes idle. With the help up, it notes the topic's context and presses
    // Esc, which closes the window and lets the run started by the search command finish.
    f.env.onIdle = [&] {
        if (!f.records.help.open) return;
        for (tv::View* v : f.app->desktop()->children())
            if (auto* h = dynamic_cast<utils::HelpWindow*>(v)) {
                reached.push_back(h->viewer().context());
                f.term.pushKey(term::kbEsc);
                return;
            }
    };
    for (const std::string& name : names) {
        // The name in lower case alone on the line, the cursor on it.
        f.term.pushKey(term::kbHome);
        // Removes the line left by the previous name, so that each search sees a single word.
        f.term.pushKey(term::kbCtrlY);
        f.term.pushText(lower(name));
        f.term.pushKey(term::kbHome);
        f.run();
        // Emptied between typing and searching, so that what is counted below belongs to this
        // name's command alone.
        reached.clear();
        f.post(189);
        f.run();
        // Must stop the test on failure, since the next line takes the first element.
        ASSERT_EQ(reached.size(), 1u) << name;
        const tv::HelpCtx at = reached.front();
        // A word that matches nothing leaves the search on the list itself, which would otherwise
        // pass for a topic.
        ASSERT_NE(at, utils::hcOpcodeList) << name << " stayed on the list";
        ASSERT_TRUE(file->has(at)) << name;
        EXPECT_TRUE(namesWord(file->topic(at).text(), name)) << name << " lands on a topic that does not name it";
        // Compares link targets by context, so names that share a topic are served by one link.
        bool listed = false;
        for (const utils::PlacedLink& l : list.links) listed = listed || l.target == at;
        EXPECT_TRUE(listed) << name << ": no link of the list leads to its topic";
    }
}

// The instruction topics the list leads to, as the help file has them.
struct RawTopic {
    std::string name;
    std::vector<std::string> lines;
};

// Splits the file at its ".topic " lines, a prefix of seven characters. Only the first word after
// it is the name; lines before the first topic are dropped, and the others are kept unchanged,
// blanks included.
std::vector<RawTopic> rawTopics() {
    std::ifstream in(kHelpPath);
    std::vector<RawTopic> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(".topic ", 0) == 0) {
            std::istringstream words(line.substr(7));
            out.push_back({});
            words >> out.back().name;
        } else if (!out.empty()) {
            out.back().lines.push_back(line);
        }
    }
    return out;
}

TEST(OpcodeHelp, InstructionTopicsHaveEverySection) {
    const std::optional<utils::HelpFile> file = utils::loadHelpFile(kHelpPath);
    ASSERT_TRUE(file.has_value());
    const std::vector<std::string> names = opcodeNames();
    int checked = 0;
    for (const RawTopic& t : rawTopics()) {
        const std::optional<tv::HelpCtx> ctx = file->find(t.name);
        bool forTable = false;
        // Matches by context instead of by name, so a topic shared by several operation codes is
        // still checked once, and topics no operation code leads to are skipped.
        for (const std::string& n : names) forTable = forTable || file->find(n) == ctx;
        if (!forTable) continue;
        ++checked;
        std::string all;
        for (const std::string& l : t.lines) all += l + "\n";
        for (const char* section : {" Forms:", " Flags:", " Faults:", " First:", " 64-bit:", " Example:", " See also:"})
            EXPECT_NE(all.find(section), std::string::npos) << t.name << " lacks" << section;
        // Only lines that begin with a blank and hold no brace are measured, by their raw length.
        for (const std::string& l : t.lines)
            if (!l.empty() && l.front() == ' ' && l.find('{') == std::string::npos) {
                EXPECT_LE(l.size(), 48u) << t.name << ": a line wider than the help window: " << l;
            }
    }
    // Guards against passing with nothing checked, as would happen if no topic were matched to the
    // table.
    EXPECT_GT(checked, 150);
}

std::string nasmPath() {
    // Looks in these directories in order and does not consult PATH; an empty result makes the
    // test below skip itself.
    for (const char* dir : {"/usr/bin/", "/usr/local/bin/", "/bin/"})
        if (std::filesystem::exists(std::string(dir) + "nasm")) return std::string(dir) + "nasm";
    return {};
}

TEST(OpcodeHelp, EveryExampleAssemblesWithNasm) {
    const std::string nasm = nasmPath();
    if (nasm.empty()) GTEST_SKIP() << "nasm is not installed";
    const testsupport::TempDir tmp;
    const std::filesystem::path dir = tmp.path();
    int examples = 0;
    for (const RawTopic& t : rawTopics()) {
        for (std::size_t i = 0; i < t.lines.size(); ++i) {
            if (t.lines[i] != " Example:") continue;
            // With flat binary output nasm starts in 16-bit mode, so the examples need this line
            // to be assembled as 32-bit code.
            std::string source = "bits 32\n";
            // An example runs until the first line without three leading blanks, an empty line
            // included, or the end of the topic. Those three are cut off and deeper indentation
            // stays: "   mov eax,1" becomes "mov eax,1".
            for (std::size_t j = i + 1; j < t.lines.size() && t.lines[j].rfind("   ", 0) == 0; ++j)
                source += t.lines[j].substr(3) + "\n";
            ++examples;
            // The same names serve every example; source and log are both truncated when written,
            // so no earlier message is read again.
            const std::filesystem::path asmFile = dir / "example.asm", log = dir / "nasm.log";
            std::ofstream(asmFile) << source;
            // Never "-o /dev/null": nasm removes its output file after an error.
            const std::string command = nasm + " -f bin -w+all -o " + (dir / "example.bin").string() + " " +
                                        asmFile.string() + " > " + log.string() + " 2>&1";
            const int rc = std::system(command.c_str());
            std::ifstream logIn(log);
            const std::string messages{std::istreambuf_iterator<char>(logIn), std::istreambuf_iterator<char>()};
            EXPECT_EQ(rc, 0) << t.name << ":\n" << source << messages;
            // Checked apart from the exit code because nasm returns 0 when it has only warnings,
            // and -w+all turns them on.
            EXPECT_EQ(messages, "") << t.name << ":\n" << source;
        }
    }
    // Without this floor, a changed heading that hides the examples would let the test pass
    // without assembling one.
    EXPECT_GT(examples, 150);
}

}  // namespace
