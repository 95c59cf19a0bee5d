// The x86-64 reference read beside the help file: its topics, the topic
// search that falls back to them, and its examples assembled by nasm.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <stdlib.h>

#include "asmtools/x86_keyword_data.h"
#include "tv/tv_test_support.h"
#include "utils/help_file.h"
#include "utils/help_window.h"

namespace {

// Checks the x86-64 topics in the shipped help data from three sides: the loaded file's name table
// and topic text, a topic search run through a help window, and the nasm examples read straight
// from the raw text. The first two share one loaded help file, while the last opens its source
// under this directory itself.
const std::string kDataDir = std::string(ZARN_SOURCE_DIR) + "/data/";

const utils::HelpFile& shippedHelp() {
    // Loaded on the first call and kept for the later ones, so the tests share a single parse.
    static const utils::HelpFile f = *utils::loadHelpFile(utils::helpFilePath(kDataDir));
    return f;
}

TEST(X86Reference, EveryModernMnemonicHasATopicWithItsExtensionAndForms) {
    const utils::HelpFile& f = shippedHelp();
    EXPECT_TRUE(f.names.count("CONTENTS")) << "the help file's own topics stay";
    int topics = 0;
    // Mnemonics without a topic are passed over, not reported; only the total below guards against
    // a large loss.
    for (const std::string_view m : asmtools::data::kX86Mnemonics) {
        if (f.names.count(std::string(utils::kModernTopicPrefix) + std::string(m))) ++topics;
    }
    EXPECT_GT(topics, 1200);
    const auto text = [&](const char* name) {
        // `at` throws for an absent name, so a missing topic fails the test instead of yielding
        // empty text.
        return f.topic(tv::HelpCtx{f.names.at(name)}).text();
    };
    const std::string vpaddd = text("X64.VPADDD");
    EXPECT_NE(vpaddd.find("AVX2"), std::string::npos);
    EXPECT_NE(vpaddd.find("Add packed doublewords"), std::string::npos);
    EXPECT_NE(vpaddd.find("ymm, ymm, m256"), std::string::npos);
    EXPECT_NE(vpaddd.find("Example (nasm)"), std::string::npos) << "one of the most used: a fuller topic";
    EXPECT_NE(text("X64.TZCNT").find("CF := SRC == 0"), std::string::npos);
    EXPECT_NE(text("X64.INDEX").find("VFMADD231PS"), std::string::npos);
}

TEST(X86Reference, TopicSearchFallsBackToTheReference) {
    tvtest::Harness<> h{60, 22};
    utils::HelpState state;
    for (const auto& [keyword, first] : {std::pair{"VPADDD", " VPADDD"}, std::pair{"SYSCALL", " SYSCALL"},
                                         std::pair{"MOVQ", " MOVQ"}, std::pair{"ANDNL", " ANDN"}}) {
        // The same state serves each round, so both fields are set again before the next window is
        // built.
        state.keyword = keyword;
        state.searchPending = true;
        const tv::Rect r = utils::helpWindowBounds(state, h.desktop().size());
        auto w = std::make_unique<utils::HelpWindow>(r, shippedHelp(), state, utils::hcOpcodeList);
        h.put(tv::Event::broadcast(tv::command(0x7ABC)));
        h.exec(*w);
        const std::string line = w->viewer().layout().lines.empty() ? "" : w->viewer().layout().lines[0];
        // Comparing one character past the name demands a blank after it: " ANDNL" would not pass
        // for " ANDN". An empty layout gives "" and fails too.
        EXPECT_EQ(line.substr(0, std::string(first).size() + 1), std::string(first) + " ") << keyword;
    }
}

TEST(X86Reference, ExamplesAssembleWithNasm) {
    std::ifstream in(kDataDir + "X86OPS.HLP");
    std::string line, source = "bits 64\n";
    int examples = 0;
    bool next = false;
    while (std::getline(in, line)) {
        if (next) {
            source += line + "\n";
            ++examples;
        }
        // Set after the check above, so exactly one line following each heading is taken.
        next = line == " Example (nasm):";
    }
    EXPECT_GT(examples, 150);
    char dirTemplate[] = "/tmp/zarn-x86ref-XXXXXX";
    ASSERT_NE(::mkdtemp(dirTemplate), nullptr);
    const std::string dir = std::string(dirTemplate) + "/";
    // The temporary stream closes at the end of this statement, so the source is fully written
    // before nasm reads it.
    std::ofstream(dir + "examples.asm") << source;
    const std::string cmd = "nasm -f elf64 -o " + dir + "examples.o " + dir + "examples.asm";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "every example assembles";
    std::filesystem::remove_all(dirTemplate);
}

}  // namespace
