// The x86-64 reference read beside the help file, against the instruction
// tables it was generated from: every mnemonic reaches a topic with forms
// and a feature label, every link and every topic is reachable, the
// examples assemble with nasm, and the topic search finds AT&T spellings,
// the AVX-512 names and the instruction the operands mean.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <queue>
#include <set>
#include <sstream>
#include <string>

#include <stdlib.h>

#include "asmtools/x86_keyword_data.h"
#include "tv/status_line.h"
#include "tv/tv_test_support.h"
#include "utils/help_file.h"
#include "utils/help_layout.h"
#include "utils/help_window.h"
#include "utils/topic_search.h"

namespace {

// The trailing slash matters: the nasm test appends bare file names to this string, as in
// `kDataDir + file`.
const std::string kDataDir = std::string(ZARN_SOURCE_DIR) + "/data/";

// Loaded on the first call and kept for the rest of the run, so the tests share one parsed copy
// and the topic numbers they compare all come from the same load.
const utils::HelpFile& shippedHelp() {
    static const utils::HelpFile f = *utils::loadHelpFile(utils::helpFilePath(kDataDir));
    return f;
}

// Laid out once at width 48. `searched` both passes this layout to the search and indexes its
// links with the answer, so the two uses have to see the same object.
const utils::HelpLayout& shippedList() {
    static const utils::HelpLayout l = utils::layoutTopic(shippedHelp().topic(utils::hcOpcodeList), 48);
    return l;
}

// The topic the search opens for a query, nothing when it finds none.
std::optional<tv::HelpCtx> searched(const utils::TopicQuery& q) {
    // A search can answer in two ways: with the index of a link in the list it was given, or with
    // a topic number directly. Both are reduced to a topic number here, so callers need not know
    // which way the search went.
    const utils::TopicSearchResult r = utils::searchTopic(shippedHelp(), shippedList(), q);
    switch (r.kind) {
    case utils::TopicSearchResult::Kind::FollowLink: return shippedList().links[static_cast<std::size_t>(r.link)].target;
    case utils::TopicSearchResult::Kind::OpenTopic: return r.topic;
    case utils::TopicSearchResult::Kind::NotFound: break;
    }
    return std::nullopt;
}

// For a topic whose text has no newline, `find` gives npos and `substr` then returns the whole
// text.
std::string firstLine(tv::HelpCtx ctx) {
    const std::string t = shippedHelp().topic(ctx).text();
    return t.substr(0, t.find('\n'));
}

// The query the application makes of a word and its operands.
utils::TopicQuery query(std::string_view word, std::string_view operands) {
    // Stays empty when the word is not in the AT&T table, which tells a plain mnemonic from a
    // spelling that has a base instruction.
    std::optional<std::string_view> base;
    for (const auto& s : asmtools::data::kAttSpellings)
        if (s.spelling == word) base = s.base;
    // Accepts words of two or more letters that start with J, except JMP: JNZ passes, JMP does
    // not. This is how " .loop" after JNZ can end at the shared Jxx topic.
    const auto jumps = [](std::string_view w) { return w.size() > 1 && w[0] == 'J' && w != "JMP"; };
    return utils::makeTopicQuery(word, operands, base, jumps);
}

TEST(X86Reference, EveryMnemonicOfTheInstructionTableHasATopicWithFormsAndAFeatureLabel) {
    const utils::HelpFile& f = shippedHelp();
    for (const std::string_view m : asmtools::data::kX86Mnemonics) {
        const std::string k = m.starts_with("J") || m.starts_with("LOOP") ? std::string(m) : std::string(m);
        // Searched by name alone, with neither operands nor an AT&T base, so the bare mnemonic has
        // to be enough.
        auto ctx = searched({k, {}, {}});
        // Conditional jumps and loops may have no topic under their own name; the shared Jxx topic
        // then stands in and must pass the same checks below.
        if (!ctx && (m.starts_with("J") || m.starts_with("LOOP"))) ctx = f.find("Jxx");
        ASSERT_TRUE(ctx) << m << " has no topic";
        const std::string t = f.topic(*ctx).text();
        // The reference's topics: " NAME    FEATURE" and " Forms:"; the help
        // file's own: " Forms:" and " First:" (the first processor).
        const bool modern = t.find(" Forms:") != std::string::npos &&
                            t.find("\n\n") > t.find("    ") && t.find("    ") != std::string::npos;
        // Tells the two layouts apart by content. The reference's layout needs a run of four
        // blanks before the first empty line, which is the gap between name and feature on the
        // title line; the help file's own layout is recognised by its " First:" entry instead.
        const bool design = t.find(" Forms:") != std::string::npos && t.find(" First:") != std::string::npos;
        EXPECT_TRUE(modern || design) << m << ": " << firstLine(*ctx);
        EXPECT_NE(t.find("Flags:"), std::string::npos) << m;
    }
    const auto text = [&](const char* name) { return f.topic(*f.find(name)).text(); };
    EXPECT_EQ(firstLine(*f.find("X64.VPLZCNTQ")), " VPLZCNTQ    AVX512CD, AVX512VL");
    // The feature heading and the form are matched as one string, line break included, so the form
    // must stand directly under its own feature and not merely somewhere in the topic.
    EXPECT_NE(text("X64.VPERMQ").find("AVX2:\n   ymm, ymm/m256, imm8"), std::string::npos) << "each form's own feature";
    EXPECT_NE(text("X64.VPCMPEQD").find("k{k}, xmm, xmm/m128/m32bcst"), std::string::npos) << "as nasm writes it";
    EXPECT_NE(text("X64.SHA256RNDS2").find("Implicit: XMM0"), std::string::npos);
    EXPECT_NE(text("X64.ANDN").find("OF, CF cleared"), std::string::npos);
    EXPECT_NE(text("X64.CVTPS2DQ").find("single-precision floats to packed signed doublewords"), std::string::npos);
    EXPECT_NE(text("X64.MOVNTDQA").find("Load"), std::string::npos);
    EXPECT_EQ(firstLine(*f.find("X64.KADDB")), " KADDB    AVX512DQ") << "binutils names the feature nasm does not";
    EXPECT_FALSE(utils::isOpcodeList(utils::layoutTopic(f.topic(*f.find("X64.ADCX")), 48)))
        << "ADCX's title holds ADC, but its cursor keys scroll";
}

TEST(X86Reference, EveryLinkLeadsToATopicAndEveryTopicIsReachable) {
    const utils::HelpFile& f = shippedHelp();
    // One flag for each 16-bit topic number, so a link target can index it without a range check.
    std::vector<bool> seen(0x10000, false);
    std::queue<std::uint16_t> next;
    // The walk is breadth-first from three roots: topics 1 and 2 and the operation-code list.
    for (const std::uint16_t start : {std::uint16_t{1}, std::uint16_t{2}, tv::value(utils::hcOpcodeList)}) {
        seen[start] = true;
        next.push(start);
    }
    while (!next.empty()) {
        const std::uint16_t at = next.front();
        next.pop();
        const utils::HelpTopic t = f.topic(tv::HelpCtx{at});
        const std::string text = t.text();
        for (const utils::HelpLink& l : t.links) {
            EXPECT_TRUE(f.has(l.target)) << "topic " << at << ": link " << text.substr(l.offset, l.length);
            if (!seen[tv::value(l.target)]) {
                // Marked when queued, not when taken out, so a topic enters the queue once at most
                // and links that form a cycle cannot keep the walk going.
                seen[tv::value(l.target)] = true;
                next.push(tv::value(l.target));
            }
        }
    }
    // Names whose number has no topic behind it are passed over; only topics that exist must have
    // been seen.
    for (const auto& [name, ctx] : f.names)
        if (f.has(tv::HelpCtx{ctx})) {
            EXPECT_TRUE(seen[ctx]) << name << " cannot be reached from Contents or Index";
        }
}

// Every example of both files, each assembled on its own (their labels
// repeat): the help file's in 32-bit code, the reference's in 64-bit code.
TEST(X86Reference, EveryExampleAssemblesWithNasm) {
    // A writable array, because `mkdtemp` replaces the X's in place with the name it chose.
    char dirTemplate[] = "/tmp/zarn-x86ref-XXXXXX";
    ASSERT_NE(::mkdtemp(dirTemplate), nullptr);
    const std::string dir = std::string(dirTemplate) + "/";
    // Runs on across both help files, so each example gets its own file number.
    int count = 0;
    for (const auto& [file, bits, header, least] : {std::tuple{"ZARN.HLP", "32", " Example:", 150},
                                                    std::tuple{"X86OPS.HLP", "64", " Example (nasm, 64-bit):", 1500}}) {
        std::ifstream in(kDataDir + file);
        std::string line, source;
        int examples = 0;
        bool inside = false;
        // Writes the collected example to its own file, if there is one, and empties the buffer.
        // The stream is a temporary, so it is closed at the end of the statement and the file is
        // complete before nasm reads it.
        const auto flush = [&] {
            if (!source.empty())
                std::ofstream(dir + std::to_string(++count) + "_" + file + ".asm") << "bits " << bits << "\n" << source;
            source.clear();
        };
        while (std::getline(in, line)) {
            // An example is the run of lines after its header that begin with three blanks; the
            // first line without them, an empty one included, ends it.
            if (inside && line.rfind("   ", 0) == 0) {
                source += line + "\n";
                continue;
            }
            // The finished example is written before the line is tested as a header, so a header
            // that directly follows an example still opens the next one.
            if (inside) flush();
            inside = line == header;
            if (inside) ++examples;
        }
        // An example that reaches the end of the file has no later line to end it.
        flush();
        // Without a lower bound, a changed header text would yield no examples and leave nasm
        // little or nothing to refuse.
        EXPECT_GT(examples, least) << file;
    }
    // One shell for all: the names of the files nasm refuses are printed.
    // Never "-o /dev/null": nasm removes its output file after an error.
    const std::string cmd = "cd " + dir + " && for f in *.asm; do nasm -f elf64 -o out.o \"$f\" 2>/dev/null || "
                            "{ echo \"refused: $f\"; exit 1; }; done";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "every example assembles (the files are in " << dir << ")";
    std::filesystem::remove_all(dirTemplate);
}

TEST(X86Reference, TopicSearchFindsAttSpellingsEvexNamesAndTheInstructionTheOperandsMean) {
    // Repeated words show the operands deciding: MOVQ between two general registers opens MOV,
    // while with %xmm0 it opens MOVQ. The blank closing most expected prefixes is part of the
    // check, since " MOV " does not match a line starting " MOVZX".
    const struct {
        const char* word;
        const char* operands;
        const char* first;  // the first line of the topic it opens
    } cases[] = {
        {"MOVL", " $1, %eax", " MOV "},           {"PUSHQ", " %rbp", " PUSH "},
        {"LEAL", " 8(%rsp), %eax", " LEA "},      {"FLDT", " (%rax)", " FLD "},
        {"MOVZBL", " (%rsi), %eax", " MOVZX "},  {"CLTQ", "", " CBW "},
        {"VPDPWSSD", " zmm0, zmm1, zmm2", " VPDPWSSD "},  {"VBROADCASTI128", " ymm0, [rax]", " VBROADCASTI128 "},
        {"VPERMB", " zmm0, zmm1, zmm2", " VPERMB "},      {"VPTERNLOGD", " zmm0, zmm1, zmm2, 0x96", " VPTERNLOGD "},
        {"VSHUFI32X4", " zmm0, zmm1, zmm2, 0", " VSHUFI32X4 "}, {"KADDB", " k1, k2, k3", " KADDB "},
        {"CMPSD", " xmm0, xmm1, 0", " CMPSD    SSE2"}, {"CMPSD", "", " CMPS "},
        {"MOVSD", " xmm0, [rax]", " MOVSD_SSE"}, {"JNZ", " .loop", " Jxx"},
        {"MOVQ", " %rax, %rbx", " MOV "}, {"MOVQ", " %xmm0, %rax", " MOVQ "}, {"MOVQ", " mm0, [rax]", " MOVQ "},
    };
    for (const auto& c : cases) {
        const auto ctx = searched(query(c.word, c.operands));
        ASSERT_TRUE(ctx) << c.word;
        EXPECT_EQ(firstLine(*ctx).rfind(c.first, 0), 0u) << c.word << c.operands << " opens " << firstLine(*ctx);
    }
    EXPECT_EQ(firstLine(*searched(query("MOVSD", ""))).rfind(" MOVS ", 0), 0u) << "the string move";
    EXPECT_FALSE(searched(query("NOSUCHOP", "")));
}

// Every AT&T spelling of an instruction nasm knows opens a topic.
TEST(X86Reference, EveryAttSpellingReachesATopic) {
    // The table's mnemonics as a set, to look up each spelling's base.
    std::set<std::string_view> nasm(std::begin(asmtools::data::kX86Mnemonics), std::end(asmtools::data::kX86Mnemonics));
    int checked = 0;
    for (const auto& s : asmtools::data::kAttSpellings) {
        if (!nasm.count(s.base)) continue;  // GNU as's own (prefixes, REX.W), which nasm has not
        ++checked;
        EXPECT_TRUE(searched(query(s.spelling, ""))) << s.spelling << " (" << s.base << ")";
    }
    // Guards the filter above: if few bases matched nasm's names, the loop would pass after
    // checking almost nothing.
    EXPECT_GT(checked, 2500);
}

TEST(X86Reference, ASearchThatFindsNothingSaysSoOnTheStatusLine) {
    tvtest::Harness<> h{80, 25};
    utils::HelpState state;
    state.keyword = "NOSUCHOP";
    // Keyword and flag are set before the window is built from this state, so it opens with the
    // search still to be done.
    state.searchPending = true;
    utils::HelpWindow w(utils::helpWindowBounds(state, h.desktop().size()), shippedHelp(), state, utils::hcOpcodeList);
    h.put(tv::Event::broadcast(tv::command(0x7ABC)));
    h.exec(w);
    EXPECT_TRUE(utils::isOpcodeList(w.viewer().layout())) << "the list stays open";
    // Asserted, not expected, because the next line dereferences the pointer.
    ASSERT_NE(h.program.statusLine(), nullptr);
    EXPECT_EQ(h.program.statusLine()->note(), "No help topic for NOSUCHOP.");
}

}  // namespace
