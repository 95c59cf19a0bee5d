// The MI reader on records as gdb 13 writes them.
#include <gtest/gtest.h>

#include "debugger/debug_session.h"
#include "debugger/mi_record.h"

namespace debugger {
namespace {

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
    const MiValue* cur = &v;
    while (!path.empty()) {
        const auto dot = path.find('.');
        const std::string part = path.substr(0, dot);
        path = dot == std::string::npos ? "" : path.substr(dot + 1);
        if (!part.empty() && part[0] >= '0' && part[0] <= '9') {
            const std::size_t i = std::stoul(part);
            if (i >= cur->items.size()) return "<missing>";
            cur = &cur->items[i].second;
        } else {
            cur = cur->find(part);
            if (!cur) return "<missing>";
        }
    }
    return cur->kind == MiValue::Kind::String ? cur->text : "<not a string>";
}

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
        ASSERT_TRUE(p.record) << c.line << ": " << p.error.what << " at " << p.error.column;
        const MiRecord& r = *p.record;
        EXPECT_EQ(r.kind, c.kind) << c.line;
        EXPECT_EQ(r.token ? static_cast<int>(*r.token) : -1, c.token) << c.line;
        EXPECT_EQ(r.cls, c.cls) << c.line;
        if (r.kind == MiKind::Console || r.kind == MiKind::Target || r.kind == MiKind::Log) {
            EXPECT_EQ(r.text, c.expected) << c.line;
        } else if (*c.probe) {
            EXPECT_EQ(at(r.results, c.probe), c.expected) << c.line;
        }
    }
}

TEST(MiRecord, RefusesBrokenLines) {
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
    for (const char* line : kBroken) EXPECT_FALSE(parseMiLine(line).record) << '"' << line << '"';
}

TEST(MiRecord, RefusesDeepNesting) {
    std::string line = "^done,a=";
    for (int i = 0; i < 1000; ++i) line += "[";
    EXPECT_FALSE(parseMiLine(line).record);
    EXPECT_EQ(parseMiLine(line).error.what, "nested too deeply");
}

TEST(MiRecord, QuotesForCommands) {
    EXPECT_EQ(miQuote("a \"b\" \\c\n"), "\"a \\\"b\\\" \\\\c\\n\"");
    // What miQuote writes reads back as the same text.
    const MiParsed p = parseMiLine("~" + miQuote("tab\there \"q\" back\\slash\n"));
    ASSERT_TRUE(p.record);
    EXPECT_EQ(p.record->text, "tab\there \"q\" back\\slash\n");
}

TEST(StopEvent, FromStoppedRecords) {
    struct StopCase {
        const char* line;
        bool exited;
        int exitCode;
        int sourceLine;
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
    };
    for (const auto& c : kStops) {
        const MiParsed p = parseMiLine(c.line);
        ASSERT_TRUE(p.record) << c.line;
        const StopEvent e = stopEventOf(p.record->results);
        EXPECT_EQ(e.exited, c.exited) << c.line;
        EXPECT_EQ(e.exitCode, c.exitCode) << c.line;
        EXPECT_EQ(e.line, c.sourceLine) << c.line;
        EXPECT_EQ(e.signal, c.signal) << c.line;
    }
}

}  // namespace
}  // namespace debugger
