// The operation-code list with the x86-64 reference's mnemonics: each name
// once, sorted, laid out in the default window, and landing on its topic
// from the list and through the topic search.
#include "utils/opcode_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "term/keys.h"
#include "tv/tv_test_support.h"
#include "utils/help_layout.h"
#include "utils/help_window.h"

namespace {

const utils::HelpFile& shippedHelp() {
    static const utils::HelpFile f =
        *utils::loadHelpFile(utils::helpFilePath(std::string(ZARN_SOURCE_DIR) + "/data/"));
    return f;
}

utils::HelpLayout shippedList() { return utils::layoutTopic(shippedHelp().topic(utils::hcOpcodeList), 48); }

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The first line of the topic a pending topic search on `keyword` shows.
std::string searchLandsOn(const std::string& keyword) {
    tvtest::Harness<> h{80, 25};
    utils::HelpState state;
    state.keyword = keyword;
    state.searchPending = true;
    utils::HelpWindow w(utils::helpWindowBounds(state, h.desktop().size()), shippedHelp(), state,
                        utils::hcOpcodeList);
    h.put(tv::Event::broadcast(tv::command(0x7ABC)));
    h.exec(w);
    return w.viewer().layout().lines.empty() ? "" : w.viewer().layout().lines[0];
}

TEST(ModernOpcodeList, ModernAndOldNamesAreListedOnceAndLandOnTheirTopic) {
    const utils::HelpFile& f = shippedHelp();
    const utils::HelpLayout list = shippedList();
    ASSERT_TRUE(utils::isOpcodeList(list));
    std::map<std::string, std::vector<tv::HelpCtx>> byName;
    for (const utils::PlacedLink& l : list.links) byName[upper(l.text)].push_back(l.target);
    const struct {
        const char* name;
        const char* topic;  // the topic it leads to, by name
        const char* first;  // what that topic's first line starts with
    } cases[] = {
        {"VPADDD", "X64.VPADDD", " VPADDD "},        // AVX2
        {"VFMADD231PS", "X64.VFMADD231PS", " VFMADD231PS "},  // FMA
        {"ENDBR64", "X64.ENDBR64", " ENDBR64 "},      // CET
        {"PDEP", "X64.PDEP", " PDEP "},               // BMI2
        {"ANDN", "X64.ANDN", " ANDN "},               // BMI1
        {"KMOVW", "X64.KMOVW", " KMOVW "},            // AVX-512 mask register
        {"VPBROADCASTMW2D", "X64.VPBROADCASTMW2D", " VPBROADCASTMW2D "},  // a long name
        {"ADC", "ADC", " ADC "},                      // the design's list
        {"CMOVCC", "CMOVcc", " CMOVcc"},
        {"ADDPS", "ADDPS", " ADDPS"},                 // the help file's own topic, not X64's
        {"MOVSD_SSE", "MOVSD_SSE", " MOVSD"},
    };
    for (const auto& c : cases) {
        const auto it = byName.find(c.name);
        ASSERT_NE(it, byName.end()) << c.name << " is not listed";
        ASSERT_EQ(it->second.size(), 1u) << c.name << " is listed more than once";
        EXPECT_EQ(it->second.front(), *f.find(c.topic)) << c.name;
        EXPECT_EQ(f.topic(it->second.front()).text().rfind(c.first, 0), 0u) << c.name;
        EXPECT_EQ(searchLandsOn(c.name).rfind(c.first, 0), 0u) << "topic search on " << c.name;
    }
    // Further names of a help file topic are found without being listed.
    EXPECT_EQ(searchLandsOn("CMOVZ").rfind(" CMOVcc", 0), 0u);
    EXPECT_EQ(searchLandsOn("SETNA").rfind(" SETcc", 0), 0u);
    EXPECT_FALSE(byName.count("MOVSD")) << "MOVSD_SSE lists it already";
    EXPECT_FALSE(byName.count("INDEX")) << "the reference's index is no mnemonic";
    for (const auto& [name, targets] : byName) EXPECT_EQ(targets.size(), 1u) << name << " twice";

    // Every X64 topic is reached from the list.
    std::vector<bool> reached(0x10000, false);
    for (const utils::PlacedLink& l : list.links) reached[tv::value(l.target)] = true;
    int modern = 0;
    for (const auto& [name, ctx] : f.names)
        if (name.starts_with(utils::kModernTopicPrefix) && name != utils::kModernIndexName) {
            ++modern;
            const std::string mnemonic = name.substr(utils::kModernTopicPrefix.size());
            EXPECT_TRUE(reached[ctx] || byName.count(mnemonic) || mnemonic == "MOVSD") << name;
        }
    EXPECT_GT(modern, 1200);
}

TEST(ModernOpcodeList, LaterPartIsSortedAndFitsTheDefaultWindow) {
    const utils::HelpLayout list = shippedList();
    // The later part starts after the design's rows, at its heading.
    const auto heading = std::find_if(list.lines.begin(), list.lines.end(),
                                      [](const std::string& l) { return l.find("x86-64") != std::string::npos; });
    ASSERT_NE(heading, list.lines.end());
    const int from = static_cast<int>(heading - list.lines.begin());
    std::vector<std::string> later;
    for (const utils::PlacedLink& l : list.links)
        if (l.line > from) later.push_back(upper(l.text));
    EXPECT_GT(later.size(), 1200u);
    EXPECT_TRUE(std::is_sorted(later.begin(), later.end()));
    for (const utils::PlacedLink& l : list.links) {
        if (l.line <= from) continue;
        EXPECT_EQ((l.column - 1) % utils::kModernCellWidth, 0) << l.text << " off the grid";
        EXPECT_LE(l.column + l.width, 48) << l.text;
    }
    EXPECT_LE(list.widest, 48);
}

TEST(ModernOpcodeList, BuiltFromASmallFile) {
    utils::HelpFile f = utils::parseHelpFile(
        "ZARN\n"
        ".topic LIST 50\n"
        " {ADC}     {CMOVcc}\n"
        "\n"
        " Later:\n"
        " {PXOR}        {MOVSD_SSE}\n"
        ".topic ADC\n ADC\n.topic CMOVcc\n.also CMOVZ\n CMOVcc\n.topic PXOR\n PXOR\n.topic MOVSD_SSE\n MOVSD\n"
        ".topic X64.ADC\n ADC new\n.topic X64.PXOR\n PXOR new\n.topic X64.MOVSD\n MOVSD new\n"
        ".topic X64.CMOVZ\n CMOVZ new\n.topic X64.VAESKEYGENASSIST\n long\n.topic X64.ANDN\n ANDN\n"
        ".topic X64.BZHI\n BZHI\n.topic X64.KMOVW\n KMOVW\n.topic X64.INDEX\n index\n");
    utils::addModernNames(f);
    const utils::HelpLayout l = utils::layoutTopic(f.topic(utils::hcOpcodeList), 48);
    const std::vector<std::string> expect = {
        " ADC     CMOVcc",
        "",
        " Later:",
        " ANDN        BZHI        CMOVZ       KMOVW",
        " MOVSD_SSE   PXOR        VAESKEYGENASSIST",
    };
    EXPECT_EQ(l.lines, expect);
    std::map<std::string, tv::HelpCtx> target;
    for (const utils::PlacedLink& p : l.links) target[p.text] = p.target;
    EXPECT_EQ(target.size(), l.links.size()) << "each name once";
    EXPECT_EQ(target.at("ADC"), *f.find("ADC"));
    EXPECT_EQ(target.at("PXOR"), *f.find("PXOR")) << "the help file's own topic stays";
    EXPECT_EQ(target.at("CMOVZ"), *f.find("CMOVcc")) << "where the topic search takes it";
    EXPECT_EQ(target.at("ANDN"), *f.find("X64.ANDN"));
    EXPECT_EQ(target.at("VAESKEYGENASSIST"), *f.find("X64.VAESKEYGENASSIST"));

    // Without the reference the list stays as the help file has it.
    utils::HelpFile plain = utils::parseHelpFile("ZARN\n.topic LIST 50\n {ADC}\n\n Later:\n {PXOR}\n");
    const std::string before = plain.topic(utils::hcOpcodeList).text();
    utils::addModernNames(plain);
    EXPECT_EQ(plain.topic(utils::hcOpcodeList).text(), before);
}

// A later name whose link text ends in blanks, last in its row and in the
// list: the row's padding goes, never the name, so the link stays inside the
// list's text.
TEST(ModernOpcodeList, ANameEndingInBlanksKeepsItsLinkInsideTheText) {
    utils::HelpFile f = utils::parseHelpFile(
        "ZARN\n.topic LIST 50\n {ADC}\n\n Later:\n {PXOR  }\n.topic X64.ANDN\n ANDN\n");
    utils::addModernNames(f);
    const utils::HelpTopic list = f.topic(utils::hcOpcodeList);
    const std::string text = list.text();
    ASSERT_FALSE(list.links.empty());
    for (const utils::HelpLink& l : list.links)
        EXPECT_LE(std::size_t(l.offset) + l.length, text.size()) << text.substr(l.offset);
    EXPECT_NE(text.find("PXOR  \n"), std::string::npos) << "the name whole, its blanks kept";
}

TEST(ModernOpcodeList, KeysMoveThroughTheLongList) {
    tvtest::Harness<> h{80, 25};
    utils::HelpState state;
    utils::HelpWindow w(utils::helpWindowBounds(state, h.desktop().size()), shippedHelp(), state,
                        utils::hcOpcodeList);
    utils::HelpViewer& v = w.viewer();
    h.key(term::kbLeft);  // from the first link back to the last: the end of the modern names
    h.exec(w);
    EXPECT_EQ(v.selectedText(), v.layout().links.back().text);
    EXPECT_GT(v.delta().y, 300) << "scrolled to the list's end";
    h.key(term::kbDown);  // past the last row: the first link
    h.exec(w);
    EXPECT_EQ(v.selectedText(), "AAA");
    EXPECT_EQ(v.delta().y, 0);
    // Type-ahead over the whole list: "mov" is MOV (not VERR), "vpt" a modern name.
    for (const auto& [typed, expected] : {std::pair{"mov", "MOV"}, std::pair{"vpt", "VPTERNLOGD"}}) {
        h.key(term::kbRight);  // ends the typing before
        for (const char* c = typed; *c; ++c) h.key(term::KeyCode{static_cast<std::uint16_t>(*c)}, term::modNone, *c);
        h.exec(w);
        EXPECT_EQ(v.selectedText(), expected) << typed;
    }
}

}  // namespace
