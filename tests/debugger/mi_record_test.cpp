// The MI reader on records as gdb 13 writes them.
#include <gtest/gtest.h>

#include "debugger/debug_refresh.h"
#include "debugger/debug_session.h"
#include "debugger/mi_record.h"

namespace debugger {
namespace {

// Checks how gdb's MI text is read without starting a debugger: literal reply lines go through
// parseMiLine, and the results of the record then go to the functions that make stops, breakpoint
// lists and register values from them. A parse may come back without a record, so the tests assert
// it before they use its contents. The first test runs over a table whose entries name a line and
// the kind, token, class and one probed text expected from it. Further tests cover lines that must
// be refused, quoting for commands, and the numbers under which registers are requested.
struct Case {
    const char* line;
    MiKind kind;
    int token;             // -1: none
    const char* cls;
    const char* probe;     // a path into the results ("frame.line"), or the stream text
    const char* expected;  // the text at the probe
};

// Follows "a.b.c" through tuples; a number picks a list item.
std::string at(const MiValue& v, std::string path) {
    // `path` is a copy that is eaten from the front, while `cur` moves down the tree without
    // copying values. For `bkpt.line` it goes to the tuple bkpt, then to its line, and stops when
    // the path is empty.
    const MiValue* cur = &v;
    while (!path.empty()) {
        const auto dot = path.find('.');
        const std::string part = path.substr(0, dot);
        path = dot == std::string::npos ? "" : path.substr(dot + 1);
        // The first character alone decides, so a result whose name begins with a digit cannot be
        // reached by name.
        if (!part.empty() && part[0] >= '0' && part[0] <= '9') {
            const std::size_t i = std::stoul(part);
            if (i >= cur->items.size()) return "<missing>";
            // Items are pairs of name and value, and an index ignores the name: `stack.1.level`
            // takes the second `frame=` entry of the list.
            cur = &cur->items[i].second;
        } else {
            cur = cur->find(part);
            if (!cur) return "<missing>";
        }
    }
    // The markers in angle brackets make a wrong path fail with a readable text, and let a case
    // expect absence, as `files.0` does on an empty list.
    return cur->kind == MiValue::Kind::String ? cur->text : "<not a string>";
}

// The lines cover each form that a value can take: strings, tuples, lists of bare values, lists of
// named values and the unnamed tuple after `+download`. Values stay text at this level, so exit
// code `03` keeps its zero. Escapes are already resolved, however: `\303\251` in octal becomes the
// two bytes C3 A9, the UTF-8 form of é. An empty probe means that only kind, token and class are
// compared.
const Case kCases[] = {
    {"(gdb) ", MiKind::Prompt, -1, "", "", ""},
    {"^done", MiKind::Result, -1, "done", "", ""},
    {"12^done,bkpt={number=\"1\",type=\"breakpoint\",disp=\"keep\",enabled=\"y\",addr=\"0x0000000000401000\","
     "file=\"hello.asm\",fullname=\"/tmp/dbgx/hello.asm\",line=\"12\",thread-groups=[\"i1\"],times=\"0\","
     "original-location=\"hello.asm:12\"}",
     MiKind::Result, 12, "done", "bkpt.line", "12"},
    {"12^done,bkpt={number=\"1\",thread-groups=[\"i1\"]}", MiKind::Result, 12, "done", "bkpt.thread-groups.0", "i1"},
    {"7^error,msg=\"No source file named nosuch.asm.\"", MiKind::Result, 7, "error", "msg", "No source file named nosuch.asm."},
    {"3^error,msg=\"'msg' has unknown type; cast it to its declared type\"", MiKind::Result, 3, "error", "msg",
     "'msg' has unknown type; cast it to its declared type"},
    {"^running", MiKind::Result, -1, "running", "", ""},
    {"^exit", MiKind::Result, -1, "exit", "", ""},
    {"*running,thread-id=\"all\"", MiKind::Exec, -1, "running", "thread-id", "all"},
    {"*stopped,reason=\"breakpoint-hit\",disp=\"keep\",bkptno=\"1\",frame={addr=\"0x0000000000401000\",func=\"_start\","
     "args=[],file=\"hello.asm\",fullname=\"/tmp/dbgx/hello.asm\",line=\"12\",arch=\"i386:x86-64\"},thread-id=\"1\","
     "stopped-threads=\"all\",core=\"4\"",
     MiKind::Exec, -1, "stopped", "frame.fullname", "/tmp/dbgx/hello.asm"},
    {"*stopped,reason=\"signal-received\",signal-name=\"SIGSEGV\",signal-meaning=\"Segmentation fault\","
     "frame={addr=\"0x0000000000401004\",func=\"_start\",args=[],file=\"crash.asm\",line=\"5\"},thread-id=\"1\"",
     MiKind::Exec, -1, "stopped", "signal-name", "SIGSEGV"},
    {"*stopped,reason=\"exited\",exit-code=\"03\"", MiKind::Exec, -1, "stopped", "exit-code", "03"},
    {"*stopped,reason=\"exited-normally\"", MiKind::Exec, -1, "stopped", "reason", "exited-normally"},
    {"=thread-group-started,id=\"i1\",pid=\"27351\"", MiKind::Notify, -1, "thread-group-started", "pid", "27351"},
    {"=thread-group-exited,id=\"i1\",exit-code=\"0\"", MiKind::Notify, -1, "thread-group-exited", "exit-code", "0"},
    {"=breakpoint-modified,bkpt={number=\"1\",times=\"1\"}", MiKind::Notify, -1, "breakpoint-modified", "bkpt.times", "1"},
    {"+download,{section=\".text\",section-size=\"6668\",total-size=\"9880\"}", MiKind::Status, -1, "download", "", ""},
    {"~\"Breakpoint 1, _start () at hello.asm:12\\n\"", MiKind::Console, -1, "", "",
     "Breakpoint 1, _start () at hello.asm:12\n"},
    {"~\"12\\t        mov     eax, 1          ; write(1, msg, len)\\n\"", MiKind::Console, -1, "", "",
     "12\t        mov     eax, 1          ; write(1, msg, len)\n"},
    {"@\"Hello\\033[0m \\\"x\\\" \\\\\"", MiKind::Target, -1, "", "", "Hello\033[0m \"x\" \\"},
    {"&\"warning: no loadable sections\\n\"", MiKind::Log, -1, "", "", "warning: no loadable sections\n"},
    {"^done,register-values=[{number=\"0\",value=\"0x1\"},{number=\"16\",value=\"0x401005\"},{number=\"17\","
     "value=\"0x202\"}]",
     MiKind::Result, -1, "done", "register-values.1.value", "0x401005"},
    {"^done,memory=[{begin=\"0x0000000000402000\",offset=\"0x0000000000000000\",end=\"0x0000000000402010\","
     "contents=\"48656c6c6f2c20776f726c640a2c0000\"}]",
     MiKind::Result, -1, "done", "memory.0.contents", "48656c6c6f2c20776f726c640a2c0000"},
    {"^done,stack=[frame={level=\"0\",addr=\"0x401005\",func=\"_start\"},frame={level=\"1\",addr=\"0x0\"}]",
     MiKind::Result, -1, "done", "stack.1.level", "1"},
    {"^done,files=[]", MiKind::Result, -1, "done", "files.0", "<missing>"},
    {"^done,value=\"\\303\\251\"", MiKind::Result, -1, "done", "value", "\xC3\xA9"},
};

TEST(MiRecord, ReadsRealRecords) {
    for (const Case& c : kCases) {
        const MiParsed p = parseMiLine(c.line);
        // Ends the test at the first line that does not parse, because the record is dereferenced
        // right below.
        ASSERT_TRUE(p.record) << c.line << ": " << p.error.what << " at " << p.error.column;
        const MiRecord& r = *p.record;
        EXPECT_EQ(r.kind, c.kind) << c.line;
        // The token is optional in the record, and -1 stands for none, which no real token can
        // equal since tokens are unsigned digits.
        EXPECT_EQ(r.token ? static_cast<int>(*r.token) : -1, c.token) << c.line;
        EXPECT_EQ(r.cls, c.cls) << c.line;
        // Stream records carry one string in `text` and no class or results, so `expected` is
        // compared directly and the probe is not used.
        if (r.kind == MiKind::Console || r.kind == MiKind::Target || r.kind == MiKind::Log) {
            EXPECT_EQ(r.text, c.expected) << c.line;
        } else if (*c.probe) {
            EXPECT_EQ(at(r.results, c.probe), c.expected) << c.line;
        }
    }
}

TEST(MiRecord, RefusesBrokenLines) {
    // The lines stop at different points of the grammar or go on after its end. The last one is
    // refused for its size: 99999999999 is more than 4294967295, the largest 32-bit number.
    const char* kBroken[] = {
        "",                          // nothing
        "Hello, world",              // the program's own output
        "^",                         // no class
        "^done,",                    // a comma and nothing after
        "^done,msg=",                // no value
        "^done,msg=\"open",          // the string never ends
        "^done,a={b=\"1\"",          // the tuple never ends
        "^done,a=[\"1\",",           // nor the list
        "^done,a=\"1\"x",            // text after a value
        "~\"text\" more",            // text after the stream string
        "99999999999^done",          // a token beyond 32 bits
    };
    // Looks only for the missing record, not for the wording of the error, so messages may change
    // without touching this test.
    for (const char* line : kBroken) EXPECT_FALSE(parseMiLine(line).record) << '"' << line << '"';
}

TEST(MiRecord, RefusesDeepNesting) {
    std::string line = "^done,a=";
    // None of the lists is ever closed, so the line would be refused for that as well. Checking
    // the message shows that the depth limit was met before the end of the text.
    for (int i = 0; i < 1000; ++i) line += "[";
    EXPECT_FALSE(parseMiLine(line).record);
    EXPECT_EQ(parseMiLine(line).error.what, "nested too deeply");
}

TEST(MiRecord, QuotesForCommands) {
    // Quotes and backslashes get a backslash, and the line end becomes the two characters `\n`,
    // since a raw one would cut the command in two: MI takes one command per line.
    EXPECT_EQ(miQuote("a \"b\" \\c\n"), "\"a \\\"b\\\" \\\\c\\n\"");
    // What miQuote writes reads back as the same text.
    const MiParsed p = parseMiLine("~" + miQuote("tab\there \"q\" back\\slash\n"));
    // The `~` put in front makes the quoted text a console record, so the parser's own unescaping
    // serves as the inverse of miQuote, here also for a tab.
    ASSERT_TRUE(p.record);
    EXPECT_EQ(p.record->text, "tab\there \"q\" back\\slash\n");
}

TEST(StopEvent, FromStoppedRecords) {
    // Fields that do not apply hold 0 or an empty string: no exit code while the program lives, no
    // source line after it has ended or where the frame names none.
    struct StopCase {
        const char* line;
        bool exited;
        int exitCode;
        int sourceLine;
        // Set both for a signal that merely stops the program and for one that ends it; `exited`
        // tells the two apart.
        const char* signal;
    } kStops[] = {
        {"*stopped,reason=\"end-stepping-range\",frame={addr=\"0x0000000000401005\",func=\"_start\",args=[],"
         "file=\"hello.asm\",fullname=\"/tmp/dbgx/hello.asm\",line=\"13\",arch=\"i386:x86-64\"},thread-id=\"1\"",
         false, 0, 13, ""},
        {"*stopped,reason=\"exited\",exit-code=\"012\"", true, 10, 0, ""},  // octal
        {"*stopped,reason=\"exited-normally\"", true, 0, 0, ""},
        {"*stopped,reason=\"signal-received\",signal-name=\"SIGSEGV\",signal-meaning=\"Segmentation fault\","
         "frame={addr=\"0x401004\",func=\"_start\",file=\"crash.asm\",line=\"5\"}",
         false, 0, 5, "SIGSEGV"},
        {"*stopped,reason=\"signal-received\",signal-name=\"SIGINT\",frame={addr=\"0x401000\",func=\"??\",args=[]}",
         false, 0, 0, "SIGINT"},
        // Ended by a signal: no exit code, the signal named.
        {"*stopped,reason=\"exited-signalled\",signal-name=\"SIGKILL\",signal-meaning=\"Killed\"", true, 0, 0,
         "SIGKILL"},
    };
    for (const auto& c : kStops) {
        const MiParsed p = parseMiLine(c.line);
        ASSERT_TRUE(p.record) << c.line;
        // gdb writes exit codes in octal, so `012` is 1 * 8 + 2 = 10. Read as decimal it would
        // give 12 and fail the second case.
        const StopEvent e = stopEventOf(p.record->results);
        EXPECT_EQ(e.exited, c.exited) << c.line;
        EXPECT_EQ(e.exitCode, c.exitCode) << c.line;
        EXPECT_EQ(e.line, c.sourceLine) << c.line;
        EXPECT_EQ(e.signal, c.signal) << c.line;
    }
}

// gdb's breakpoint table: a breakpoint, one with several places (its
// first place counts), a disabled watchpoint and a temporary breakpoint.
TEST(Breakpoints, FromTheBreakpointTable) {
    // The body mixes `bkpt` and `wpt` entries, and all four must come out in table order, so a
    // reader that looked for one name only would lose the watchpoint.
    const MiParsed p = parseMiLine(
        "^done,BreakpointTable={nr_rows=\"4\",nr_cols=\"6\",hdr=[],body=["
        "bkpt={number=\"1\",type=\"breakpoint\",disp=\"keep\",enabled=\"y\",addr=\"0x401000\",func=\"_start\","
        "file=\"hello.asm\",fullname=\"/w/hello.asm\",line=\"12\",times=\"1\",original-location=\"hello.asm:12\"},"
        "bkpt={number=\"2\",type=\"breakpoint\",disp=\"keep\",enabled=\"y\",addr=\"<MULTIPLE>\",times=\"0\","
        "original-location=\"f\",locations=[{number=\"2.1\",enabled=\"y\",addr=\"0x401100\",func=\"f\","
        "file=\"f.c\",fullname=\"/w/f.c\",line=\"3\"},{number=\"2.2\",file=\"f.c\",line=\"9\"}]},"
        "wpt={number=\"3\",type=\"hw watchpoint\",disp=\"keep\",enabled=\"n\",what=\"counter\",times=\"2\"},"
        "bkpt={number=\"4\",type=\"breakpoint\",disp=\"del\",enabled=\"y\",file=\"hello.asm\",line=\"16\"}]}");
    ASSERT_TRUE(p.record);
    const std::vector<Breakpoint> list = breakpointsOf(p.record->results);
    // The two locations of breakpoint 2 do not add entries of their own: four rows in the table
    // give four breakpoints.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].fullname, "/w/hello.asm");
    EXPECT_EQ(list[0].line, 12);
    // Taken from `times`, gdb's count of how often the breakpoint was hit.
    EXPECT_EQ(list[0].hits, 1);
    EXPECT_EQ(list[1].fullname, "/w/f.c");
    EXPECT_EQ(list[1].line, 3);
    EXPECT_TRUE(list[2].watchpoint);
    EXPECT_FALSE(list[2].enabled);
    EXPECT_EQ(list[2].what, "counter");
    // `disp="del"` means that gdb deletes the breakpoint once it is hit, in contrast to `keep`.
    EXPECT_TRUE(list[3].temporary);
    // Results without a table give an empty list and not an error.
    EXPECT_TRUE(breakpointsOf(MiValue{}).empty());
}

// Replies of gdb 13 on x86-64 (recorded), and of a gdb that has no ymm
// registers, no fs_base and no gs_base (a processor without AVX, an older
// gdb): the register numbers asked for and the values read from the replies.
std::vector<std::string> namesOf(const char* reply) {
    // The parsed record must stay alive in `p` while the loop runs, as `list` only points into it.
    // A reply that does not parse or has no such list gives an empty vector, which the size checks
    // of the caller catch.
    const MiParsed p = parseMiLine(reply);
    std::vector<std::string> names;
    if (const MiValue* list = p.record ? p.record->results.find("register-names") : nullptr)
        for (const auto& item : list->items) names.push_back(item.second.text);
    return names;
}

TEST(MiRegisters, SegmentAndVectorRegistersFromRecordedReplies) {
    // gdb 13's list, cut after ymm1 and with most empty slots left out: the
    // numbers are those of the cut list.
    const std::vector<std::string> full = namesOf(
        "^done,register-names=[\"rax\",\"rbx\",\"rcx\",\"rdx\",\"rsi\",\"rdi\",\"rbp\",\"rsp\",\"r8\",\"r9\","
        "\"r10\",\"r11\",\"r12\",\"r13\",\"r14\",\"r15\",\"rip\",\"eflags\",\"cs\",\"ss\",\"ds\",\"es\",\"fs\",\"gs\","
        "\"st0\",\"xmm0\",\"xmm1\",\"mxcsr\",\"ymm0h\",\"\",\"\",\"fs_base\",\"gs_base\",\"orig_rax\",\"al\",\"eax\","
        "\"ymm0\",\"ymm1\"]");
    const std::vector<std::string> old = namesOf(
        "^done,register-names=[\"rax\",\"rip\",\"eflags\",\"cs\",\"ss\",\"ds\",\"es\",\"fs\",\"gs\",\"st0\",\"xmm0\","
        "\"xmm1\",\"mxcsr\",\"\",\"al\"]");
    // The numbers expected below are positions in these lists, so a name lost or added by an edit
    // is reported here first.
    ASSERT_EQ(full.size(), 38u);
    ASSERT_EQ(old.size(), 15u);
    const std::vector<std::string> segments = {"cs", "ss", "ds", "es", "fs", "gs", "fs_base", "gs_base"};
    const std::vector<std::string> ymm = {"ymm0", "ymm1", "mxcsr"};
    // Each row asks one list for one set of names and gives the exact text expected.
    const struct {
        const std::vector<std::string>* names;
        const std::vector<std::string>* wanted;
        // Every number has a space before it, so the text can be put straight after a command. The
        // order is that of the wanted names, not of the numbers: mxcsr is 27 but comes after 36
        // and 37.
        const char* numbers;
    } asked[] = {
        {&full, &segments, " 18 19 20 21 22 23 31 32"},
        {&old, &segments, " 3 4 5 6 7 8"},  // no bases: not asked for
        {&full, &ymm, " 36 37 27"},
        {&old, &ymm, " 12"},                // no ymm: the view is not offered
    };
    // Names must match in full: `ymm0h` in slot 28 is not taken for ymm0, which is found at 36. A
    // wanted name that the list lacks adds nothing to the text.
    for (const auto& a : asked) EXPECT_EQ(registerNumbers(*a.names, *a.wanted), a.numbers) << a.numbers;

    const MiParsed seg = parseMiLine(
        "^done,register-values=[{number=\"18\",value=\"0x33\"},{number=\"19\",value=\"0x2b\"},{number=\"20\","
        "value=\"0x0\"},{number=\"31\",value=\"0x7ffff7d8a740\"},{number=\"99\",value=\"0x1\"},{number=\"x\","
        "value=\"0x1\"}]");
    ASSERT_TRUE(seg.record);
    const std::vector<RegisterValue> values = registerValuesOf(seg.record->results, full);
    // Of the six entries four remain: 99 lies beyond the 38 names and `x` is not a number.
    ASSERT_EQ(values.size(), 4u) << "numbers beyond the names and broken numbers are skipped";
    EXPECT_EQ(values[0].name, "cs");
    EXPECT_EQ(values[0].value, 0x33u);
    EXPECT_EQ(values[3].name, "fs_base");
    // This value needs more than 32 bits, so it also shows that the upper part of a base address
    // is not cut off.
    EXPECT_EQ(values[3].value, 0x7ffff7d8a740u);

    // gdb prints a vector register as several readings of the same bits, in hexadecimal. The
    // 128-bit form 0x44444444333333332222222211111111 shows the order: its lowest dword,
    // 0x11111111, is lane 0.
    const MiParsed vec = parseMiLine(
        "^done,register-values=[{number=\"36\",value=\"{v16_bfloat16 = {0x0 <repeats 16 times>}, v8_float = {0x0, "
        "0x0, 0x0, 0x0, 0x0, 0x0, 0x0, 0x0}, v32_int8 = {0x0 <repeats 32 times>}, v8_int32 = {0x0, 0x0, 0x0, 0x0, "
        "0x0, 0x0, 0x0, 0x0}, v4_int64 = {0x0, 0x0, 0x0, 0x0}, v2_int128 = {0x0, 0x0}}\"},{number=\"37\","
        "value=\"{v8_float = {0x11111111, 0x22222222, 0x33333333, 0x44444444, 0x0, 0x0, 0x0, 0x0}, v8_int32 = "
        "{0x11111111, 0x22222222, 0x33333333, 0x44444444, 0x0, 0x0, 0x0, 0x0}, v2_int128 = "
        "{0x44444444333333332222222211111111, 0x0}}\"},{number=\"27\",value=\"0x1f80\"},{number=\"26\","
        "value=\"<unavailable>\"}]");
    ASSERT_TRUE(vec.record);
    const std::vector<VectorValue> lanes = vectorValuesOf(vec.record->results, full);
    // Four entries go in and three come out, as `<unavailable>` for number 26 holds no number to
    // read.
    ASSERT_EQ(lanes.size(), 3u) << "a value without lanes is skipped";
    EXPECT_EQ(lanes[0].name, "ymm0");
    // Eight lanes are expected although groups of 16 and 32 elements, shortened with `<repeats`,
    // are printed in the same value.
    EXPECT_EQ(lanes[0].lanes, std::vector<std::uint32_t>(8, 0));
    EXPECT_EQ(lanes[1].name, "ymm1");
    EXPECT_EQ(lanes[1].lanes, (std::vector<std::uint32_t>{0x11111111, 0x22222222, 0x33333333, 0x44444444, 0, 0, 0, 0}));
    EXPECT_EQ(lanes[2].name, "mxcsr");
    // mxcsr comes as a plain number without braces and is treated as a vector of one lane.
    EXPECT_EQ(lanes[2].lanes, std::vector<std::uint32_t>{0x1f80});

    // An error reply (a number gdb does not know) gives nothing, not a crash.
    const MiParsed bad = parseMiLine("^error,msg=\"bad register number\"");
    ASSERT_TRUE(bad.record);
    // The error line is itself a valid record, but its results hold only `msg`, so both readers
    // find no register values and return empty vectors.
    EXPECT_TRUE(vectorValuesOf(bad.record->results, full).empty());
    EXPECT_TRUE(registerValuesOf(bad.record->results, full).empty());
}

}  // namespace
}  // namespace debugger
