// Function boundaries of today's sources: macro layers (cglobal), macro
// labels (EXTN(name):), GNU as declarations, how each function ends, the
// scopes of local labels, and the words of FUNCTIONS.INI.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "asmtools/function_bounds.h"
#include "asmtools/function_words.h"
#include "asmtools/source_lines.h"
#include "support/temp_dir.h"

namespace {

using asmtest::Lines;
using asmtools::FunctionEnding;
using asmtools::FunctionWords;

std::string readSource(const std::string& name) {
    std::ifstream in(std::string(ZARN_SOURCE_DIR) + "/tests/asmtools/sources/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const char* endingName(FunctionEnding e) {
    switch (e) {
    case FunctionEnding::Return: return "return";
    case FunctionEnding::Jump: return "jump";
    case FunctionEnding::Exit: return "exit";
    case FunctionEnding::Alias: return "alias";
    case FunctionEnding::Macro: return "macro";
    case FunctionEnding::Open: return "open";
    }
    return "?";
}

// "name@first-last:ending", lines from 1.
std::vector<std::string> described(const std::string& text, char delimiter,
                                   const FunctionWords& words = asmtools::defaultFunctionWords()) {
    Lines l(text);
    std::vector<std::string> out;
    for (const auto& f : asmtools::findFunctions(l.views, words, delimiter))
        out.push_back(f.name + "@" + std::to_string(f.line + 1) + "-" + std::to_string(f.lastLine + 1) + ":" +
                      endingName(f.ending));
    return out;
}

TEST(FunctionBounds, FixturesInTheStylesOfTodaysCode) {
    struct Case {
        const char* file;
        char delimiter;
        std::vector<std::string> functions;
    };
    const Case cases[] = {
        {"macro_layer.asm", ';',
         {"copy_rows@17-24:return", "fill_rows@25-33:macro", "tail_call@34-43:return", "broken_rows@44-46:open"}},
        {"extn_style.asm", ';', {"scale_rows@13-24:return", "add_rows@25-31:return"}},
        {"att_style.s", '#',
         {"wrap@7-14:jump", "alias_name@15-17:alias", "finish@18-25:return", "quit@26-31:exit",
          "loop_back@32-36:open"}},
    };
    for (const Case& c : cases) EXPECT_EQ(described(readSource(c.file), c.delimiter), c.functions) << c.file;
}

TEST(FunctionBounds, StartsAndEnds) {
    struct Case {
        const char* source;
        std::vector<std::string> functions;
    };
    const Case cases[] = {
        // the design's PROC up to its ENDP; labels inside it are its own
        {"MAIN PROC\ninner:\n ret\nMAIN ENDP\n", {"MAIN@1-4:return"}},
        {"PROC F\n jmp x\nENDP F", {"F@1-3:jump"}},
        // a function started again in the other branch of a conditional is one
        {"%if X\ncglobal f, 2\n%else\ncglobal f, 3\n%endif\n RET", {"f@2-6:return"}},
        // a function whose other branch starts another one may end after that branch
        {"%ifidn %1, put\ncglobal put_x, 4\n mov eax, 1\n%else\ncglobal prep_x, 4\n%endif\n RET",
         {"put_x@2-4:macro", "prep_x@5-7:return"}},
        // a function in a macro body ends with the body; what follows its use may finish it
        {"%macro FN 1\ncglobal %1_fn, 2\n mov eax, 1\n%endmacro\n", {"%1_fn@2-4:macro"}},
        // code that goes on into a declared label: another name of that function
        {".globl a, b\na:\n mov $1,%eax\nb:\n ret", {"a@2-3:alias", "b@4-5:return"}},
        // exit system calls of both conventions, by number or by name
        {"global e\ne:\n mov eax, 231\n syscall", {"e@2-4:exit"}},
        {"global e\ne:\n mov ebx, 0\n mov eax, 1\n int 0x80", {"e@2-5:exit"}},
        {"global e\ne:\n mov eax, SYS_exit_group\n syscall", {"e@2-4:exit"}},
        {"global e\ne:\n mov eax, 1\n syscall", {"e@2-4:open"}},
        // padding after a last jump changes nothing
        {"global t\nt:\n jmp other\n nop\n int3", {"t@2-5:jump"}},
        // an EXTN label in a data section is no function
        {"section .rodata\nEXTN(tab):\n dd 1", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(described(c.source, ';'), c.functions) << c.source;
}

TEST(FunctionBounds, LocalLabelsBelongToTheLabelBeforeThem) {
    Lines l(readSource("macro_layer.asm"));
    const auto& words = asmtools::defaultFunctionWords();
    const std::vector<std::int32_t> owners = asmtools::localLabelOwners(l.views, words, ';');
    ASSERT_EQ(owners.size(), l.views.size());
    // 0-based lines
    EXPECT_EQ(owners[21], 16) << "jg .loop in copy_rows";
    EXPECT_EQ(owners[30], 24) << "jg .loop in fill_rows";
    EXPECT_EQ(owners[9], 8) << "the body of a macro is a scope of its own";
    EXPECT_EQ(owners[39], 33) << "cglobal_label .helper is a local label of tail_call";
    EXPECT_EQ(asmtools::localLabelDefinedBy(l.views[39], words, ';'), ".HELPER");
    EXPECT_EQ(asmtools::localLabelDefinedBy(l.views[17], words, ';'), ".LOOP");
    EXPECT_EQ(asmtools::localLabelDefinedBy(l.views[16], words, ';'), "");
}

TEST(FunctionWords, TheFileAddsTheWordsOfAUsersMacroLayer) {
    const auto parsed = asmtools::parseFunctionWords(
        "; my layer\nDEFINE  myfunc   ; starts one\nlabel FUNC_LABEL\nNONSENSE x\nDEFINE\nGLOBAL a b\n");
    EXPECT_EQ(parsed.words.define, (std::vector<std::string>{"MYFUNC"}));
    EXPECT_EQ(parsed.words.label, (std::vector<std::string>{"FUNC_LABEL"}));
    EXPECT_EQ(parsed.badLines, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(described("myfunc first, 2\n ret\nFUNC_LABEL(second):\n ret", ';', parsed.words),
              (std::vector<std::string>{"first@1-2:return", "second@3-4:return"}));
    // without those words neither is a function
    EXPECT_EQ(described("myfunc first, 2\n ret\nFUNC_LABEL(second):\n ret", ';'), (std::vector<std::string>{}));

    const std::string tooLong(asmtools::kMaxFunctionWord + 1, 'X');
    EXPECT_EQ(asmtools::parseFunctionWords("PROC " + tooLong).badLines, (std::vector<int>{1}));
}

TEST(FunctionWords, TheShippedFileHoldsTheWordsKnownWithoutIt) {
    const FunctionWords shipped = asmtools::readFunctionWords(std::string(ZARN_SOURCE_DIR) + "/data");
    EXPECT_EQ(shipped, asmtools::defaultFunctionWords());
    EXPECT_TRUE(FunctionWords::has(shipped.define, "CGLOBAL"));
    testsupport::TempDir dir;
    EXPECT_EQ(asmtools::readFunctionWords(dir.path()), asmtools::defaultFunctionWords());
    std::ofstream(dir.file("functions.ini")) << "DEFINE myfunc\nthis is wrong\n";
    std::vector<int> bad;
    EXPECT_EQ(asmtools::readFunctionWords(dir.path(), &bad).define, (std::vector<std::string>{"MYFUNC"}))
        << "a user's file in any letter case replaces the words";
    EXPECT_EQ(bad, (std::vector<int>{2}));
    EXPECT_EQ(asmtools::functionWordsLineNote(2), "FUNCTIONS.INI line 2: not a kind and one word, left out");
}

}  // namespace
