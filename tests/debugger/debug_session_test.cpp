// A session with the real gdb on small programs built by nasm and ld, and
// with stand-ins for a gdb that is missing, silent or dying.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "debugger/debug_refresh.h"
#include "debugger/debug_session.h"
#include "debugger/gdb_process.h"
#include "support/temp_dir.h"

namespace debugger {
namespace {

namespace fs = std::filesystem;

// Drives a DebugSession from assembly source to the end of the program. The fixture writes a small
// program into a temporary directory, builds it and hands its path to the session; the tests then
// set breakpoints, let the program go and wait for it to stop before they look at lastStop() or
// read registers. Calls that start or move the program return an empty string on success and a
// message otherwise, while the stop itself arrives later through waitForStop(), so the two are
// checked in that order. Expected line numbers count from the first line of the source string, so
// editing a program shifts them.
class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip returns from SetUp at once: dir_ stays empty and the test body does not run
        // when one of the tools is absent.
        if (findProgram("gdb").empty() || findProgram("nasm").empty() || findProgram("ld").empty())
            GTEST_SKIP() << "gdb, nasm or ld missing";
        dir_ = temp_.path();
    }
    // Runs after a skipped SetUp and after a session that has already ended too, so end() has to
    // accept having nothing to end.
    void TearDown() override { session.end(); }
    // Assembles and links `source` with line information; the program's path.
    std::string build(const std::string& name, const std::string& source) {
        const fs::path src = dir_ / (name + ".asm");
        // The temporary stream is closed at the end of this statement, so the source is completely
        // on disk before nasm opens it.
        std::ofstream(src) << source;
        // Only the directory is quoted for the shell; `name` goes in bare and must be a plain word
        // without spaces or special characters.
        const std::string cmd = "cd '" + dir_.string() + "' && nasm -g -F dwarf -felf64 -o " + name + ".o " + name +
                                ".asm && ld -o " + name + " " + name + ".o";
        // ADD_FAILURE marks the test as failed but does not leave the function, so the path is
        // returned even when no program was built.
        if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "build failed";
        return (dir_ / name).string();
    }
    // Starts with the default setup apart from the program, and passes on the session's answer:
    // empty for success, otherwise the reason.
    std::string start(const std::string& exe) {
        SessionSetup s;
        s.program = exe;
        return session.start(s);
    }
    // Declared before the session and therefore destroyed after it, so the directory's owner
    // outlives the session that works with files in it.
    testsupport::TempDir temp_;
    fs::path dir_;
    DebugSession session;
};

constexpr const char* kHello = R"(        section .data
msg:    db      "Hello", 10
        section .text
        global  _start
_start:
        mov     eax, 1
        mov     edi, 1
        lea     rsi, [rel msg]
        mov     edx, 6
        syscall
        mov     eax, 60
        mov     edi, 3
        syscall
)";

TEST_F(SessionTest, BreakStepRegistersExit) {
    ASSERT_EQ(start(build("hello", kHello)), "");
    EXPECT_TRUE(session.hasLineInfo());
    const auto bp = session.insertBreakpoint((dir_ / "hello.asm").string(), 6);
    ASSERT_GT(bp.number, 0) << bp.message;
    ASSERT_EQ(session.run(), "");
    ASSERT_TRUE(session.waitForStop(5000));
    EXPECT_EQ(session.lastStop().reason, "breakpoint-hit");
    EXPECT_EQ(session.lastStop().line, 6);

    StateReader reader;
    DebugState state;
    // This first reading is the base for comparison: `changed` on rax can only be judged by the
    // second refresh, after the step.
    reader.refresh(session, state, true);
    ASSERT_EQ(session.stepOver(), "");
    ASSERT_TRUE(session.waitForStop(5000));
    EXPECT_EQ(session.lastStop().line, 7);
    reader.refresh(session, state, true);
    bool raxChanged = false;
    for (const auto& r : state.registers)
        if (r.name == "rax") raxChanged = r.changed && r.value == 1;
    EXPECT_TRUE(raxChanged);
    EXPECT_FALSE(state.frames.empty());
    EXPECT_FALSE(state.disassembly.empty());
    EXPECT_EQ(state.pc, session.lastStop().address);

    state.memory.expression = "msg";
    reader.refreshMemory(session, state.memory);
    // Must be an ASSERT, since the next check builds a string from the first five bytes and would
    // read past the end of a shorter vector.
    ASSERT_GE(state.memory.bytes.size(), 6u) << state.memory.error;
    EXPECT_EQ(std::string(state.memory.bytes.begin(), state.memory.bytes.begin() + 5), "Hello");

    // One expression that can be evaluated and one that cannot, in the same refresh: the failure
    // is marked on its own entry and leaves the other's value intact.
    state.watches = {{"$rax", "", false, false}, {"nosuch", "", false, false}};
    reader.refreshWatches(session, state.watches);
    EXPECT_EQ(state.watches[0].value, "1");
    EXPECT_TRUE(state.watches[1].failed);

    ASSERT_EQ(session.resume(), "");
    ASSERT_TRUE(session.waitForStop(5000));
    EXPECT_TRUE(session.lastStop().exited);
    // The 3 is what the program puts in edi before its exit call.
    EXPECT_EQ(session.lastStop().exitCode, 3);
    EXPECT_EQ(session.state(), RunState::Exited);
    // The program's output went to its own terminal.
    EXPECT_NE(session.programOutput().find("Hello"), std::string::npos);
}

TEST_F(SessionTest, SegmentAndVectorRegisters) {
    ASSERT_EQ(start(build("vec", R"(        section .data
pat:    dd      0x11111111, 0x22222222, 0x33333333, 0x44444444
        section .text
        global  _start
_start:
        movdqu  xmm1, [rel pat]
        pxor    xmm1, xmm1
        mov     eax, 60
        xor     edi, edi
        syscall
)")), "");
    ASSERT_GT(session.insertBreakpoint((dir_ / "vec.asm").string(), 7).number, 0);
    ASSERT_EQ(session.run(), "");
    ASSERT_TRUE(session.waitForStop(5000));
    StateReader reader;
    DebugState state;
    reader.refresh(session, state, false);
    EXPECT_TRUE(state.vectors.empty()) << "not read in the general view";
    bool cs = false;
    for (const auto& r : state.registers) cs = cs || (r.name == "cs" && r.value == 0x33);
    EXPECT_TRUE(cs) << "64-bit user code segment";
    // Searches anew on every call, because a refresh may rebuild state.vectors and leave an older
    // pointer dangling. Either name will do, as the view decides whether xmm1 or ymm1 is listed.
    const auto xmm1 = [&]() -> const VectorValue* {
        for (const auto& v : state.vectors)
            if (v.name == "xmm1" || v.name == "ymm1") return &v;
        return nullptr;
    };
    for (RegisterView view : {RegisterView::Xmm, RegisterView::Ymm}) {
        if (view == RegisterView::Ymm && !reader.hasYmm()) continue;  // a processor without AVX
        state.registerView = view;
        reader.refreshVectors(session, state);
        ASSERT_NE(xmm1(), nullptr) << state.vectorNote;
        // Lanes are 32 bits wide: 128 / 32 = 4 for xmm and 256 / 32 = 8 for ymm. Lane 0 is the
        // lowest, so the pattern's fourth dword is lane 3 in both views.
        EXPECT_EQ(xmm1()->lanes.size(), view == RegisterView::Xmm ? 4u : 8u);
        EXPECT_EQ(xmm1()->lanes[3], 0x44444444u);
    }
    ASSERT_EQ(session.stepOver(), "");  // pxor
    ASSERT_TRUE(session.waitForStop(5000));
    // The view chosen last in the loop is still set, so this full refresh reads the vectors as
    // well and compares them with the values from before the pxor. Lane 0 goes from 0x11111111 to
    // 0 and lane 3 from 0x44444444 to 0.
    reader.refresh(session, state, false);
    ASSERT_NE(xmm1(), nullptr);
    EXPECT_EQ(xmm1()->lanes[0], 0u);
    EXPECT_TRUE(xmm1()->changed[0] && xmm1()->changed[3]);
}

TEST_F(SessionTest, InterruptsALoopAndShowsACrash) {
    ASSERT_EQ(start(build("loop", "        global _start\n_start:\n        jmp _start\n")), "");
    ASSERT_EQ(session.run(), "");
    // The loop never stops by itself, so running out of time is the expected result here and must
    // leave the state at Running.
    EXPECT_FALSE(session.waitForStop(200));
    EXPECT_EQ(session.state(), RunState::Running);
    EXPECT_NE(session.stepInto(), "");  // refused while it runs
    session.interrupt();
    ASSERT_TRUE(session.waitForStop(5000));
    EXPECT_EQ(session.lastStop().line, 3);
    // The same session object is used for a second program, so end() has to leave it ready for
    // another start().
    session.end();

    ASSERT_EQ(start(build("crash", "        global _start\n_start:\n        xor eax, eax\n        mov eax, [rax]\n")), "");
    ASSERT_EQ(session.run(), "");
    ASSERT_TRUE(session.waitForStop(5000));
    EXPECT_EQ(session.lastStop().signal, "SIGSEGV");
    EXPECT_EQ(session.lastStop().line, 4);
}

// Run to cursor while stopped goes on to the line; a run gdb refuses,
// early or after it said it runs, leaves the program stopped where it is.
TEST_F(SessionTest, RunToLineWhileStoppedAndRefusedRuns) {
    ASSERT_EQ(start(build("hello", kHello)), "");
    const std::string file = (dir_ / "hello.asm").string();
    ASSERT_GT(session.insertBreakpoint(file, 6).number, 0);
    ASSERT_EQ(session.run(), "");
    ASSERT_TRUE(session.waitForStop(5000));
    ASSERT_EQ(session.runToLine(file, 9), "");
    ASSERT_TRUE(session.waitForStop(5000));
    EXPECT_EQ(session.lastStop().line, 9);
    EXPECT_EQ(session.state(), RunState::Stopped);
    EXPECT_EQ(session.breakpoints().size(), 1u) << "the one-time breakpoint is gone";

    // A stop before the line (a breakpoint on the way) drops the one-time breakpoint.
    ASSERT_GT(session.insertBreakpoint(file, 10).number, 0);
    ASSERT_EQ(session.runToLine(file, 12), "");
    ASSERT_TRUE(session.waitForStop(5000));
    EXPECT_EQ(session.lastStop().line, 10);
    EXPECT_EQ(session.breakpoints().size(), 2u) << "the breakpoints of lines 6 and 10 only";

    EXPECT_NE(session.runToLine("nosuch.asm", 3), "");
    EXPECT_EQ(session.state(), RunState::Stopped);
    // gdb answers ^running, then refuses: no stop follows, gdb is asked.
    session.console("until *0x10");
    // The result is not checked, since no stop is due; the wait gives the session time to process
    // the refusal and correct its state from running back to stopped.
    session.waitForStop(1000);
    EXPECT_EQ(session.state(), RunState::Stopped);
    ASSERT_EQ(session.stepOver(), "");
    ASSERT_TRUE(session.waitForStop(5000));
    EXPECT_EQ(session.lastStop().line, 11);
}

TEST_F(SessionTest, WatchpointsAndTheCommandLine) {
    ASSERT_EQ(start(build("w", R"(        section .data
counter: dd     0
        section .text
        global  _start
_start:
        mov     eax, 1
        mov     dword [rel counter], 5
        mov     eax, 60
        xor     edi, edi
        syscall
)")), "");
    ASSERT_GT(session.insertBreakpoint((dir_ / "w.asm").string(), 6).number, 0);
    ASSERT_EQ(session.run(), "");
    ASSERT_TRUE(session.waitForStop(5000));
    // A label without a type: its dword.
    const auto w = session.insertWatchpoint("counter");
    ASSERT_GT(w.number, 0) << w.message;
    ASSERT_EQ(session.resume(), "");
    ASSERT_TRUE(session.waitForStop(5000));
    EXPECT_EQ(session.lastStop().reason, "watchpoint-trigger");
    EXPECT_EQ(session.lastStop().watchpoint, w.number);
    EXPECT_EQ(session.lastStop().newValue, "5");
    EXPECT_EQ(session.lastStop().line, 8);
    auto list = session.breakpoints();
    // The breakpoint was made first and the watchpoint second, so the watchpoint is entry 1 of the
    // list.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list[1].watchpoint);
    EXPECT_EQ(list[1].hits, 1);
    EXPECT_EQ(session.enableBreakpoint(w.number, false), "");
    EXPECT_FALSE(session.breakpoints().at(1).enabled);

    const auto answer = session.console("print/x 255");
    EXPECT_EQ(answer.error, "");
    // `$1` is gdb's first value-history number, so an earlier command in this session that stored
    // a value there would change the expected text.
    EXPECT_EQ(answer.output, "$1 = 0xff\n");
    EXPECT_NE(session.console("frobnicate").error, "");
    EXPECT_EQ(session.state(), RunState::Stopped);
    // A command that runs the program: the stop comes as from a step.
    EXPECT_EQ(session.console("next").error, "");
    ASSERT_TRUE(session.waitForStop(5000));
    EXPECT_EQ(session.lastStop().line, 9);
    // One that ends it.
    EXPECT_EQ(session.console("kill").error, "");
    EXPECT_EQ(session.state(), RunState::Exited);
}

// A program that sends itself SIGKILL ends by the signal, no exit code.
TEST_F(SessionTest, AProgramEndedBySignal) {
    // The program asks for its own process id with syscall 39 and passes it to syscall 62, kill,
    // together with signal 9.
    ASSERT_EQ(start(build("kill", R"(        global _start
_start:
        mov     eax, 39
        syscall
        mov     edi, eax
        mov     esi, 9
        mov     eax, 62
        syscall
)")), "");
    ASSERT_EQ(session.run(), "");
    ASSERT_TRUE(session.waitForStop(5000));
    EXPECT_TRUE(session.lastStop().exited);
    EXPECT_EQ(session.lastStop().signal, "SIGKILL");
    EXPECT_EQ(session.state(), RunState::Exited);
    EXPECT_EQ(signalNumber("SIGKILL"), 9);
    EXPECT_EQ(signalNumber("SIGSEGV"), 11);
    // A name that is not known gives 0, which is no valid signal number.
    EXPECT_EQ(signalNumber("nonsense"), 0);
}

TEST_F(SessionTest, RefusalsAreMessages) {
    ASSERT_EQ(start(build("hello", kHello)), "");
    // A refusal shows in both fields, a message and the number 0, and the session stays usable.
    EXPECT_NE(session.insertBreakpoint("nosuch.asm", 3).message, "");
    EXPECT_EQ(session.insertBreakpoint("nosuch.asm", 3).number, 0);
    EXPECT_TRUE(session.active());
}

TEST_F(SessionTest, WithoutLineInformation) {
    // Built by hand because build() always adds debug information; here nasm gets no -g and `ld
    // -s` strips the symbols too.
    std::ofstream(dir_ / "bare.asm") << "        global _start\n_start:\n        mov eax, 60\n        syscall\n";
    ASSERT_EQ(std::system(("cd '" + dir_.string() + "' && nasm -felf64 -o bare.o bare.asm && ld -s -o bare bare.o").c_str()), 0);
    ASSERT_EQ(start((dir_ / "bare").string()), "");
    EXPECT_FALSE(session.hasLineInfo());
    ASSERT_EQ(session.startAtFirstInstruction(), "");
    ASSERT_TRUE(session.waitForStop(5000));
    EXPECT_EQ(session.lastStop().line, 0);
    EXPECT_NE(session.lastStop().address, 0u);
    ASSERT_EQ(session.stepInto(), "");  // by instruction
    ASSERT_TRUE(session.waitForStop(5000));
}

TEST_F(SessionTest, MissingSilentAndDyingDebuggers) {
    SessionSetup s;
    s.program = build("hello", kHello);
    s.gdbPath = (dir_ / "no-such-gdb").string();
    EXPECT_NE(session.start(s).find("not found"), std::string::npos);
    EXPECT_FALSE(session.active());

    // One that reads and never answers: the first request times out.
    const fs::path silent = dir_ / "silent-gdb";
    // `exec` replaces the shell by sleep, so the process the session started is itself the silent
    // one and no child is left behind it.
    std::ofstream(silent) << "#!/bin/sh\nexec sleep 30\n";
    fs::permissions(silent, fs::perms::owner_all);
    s.gdbPath = silent.string();
    // Stays set in `s` for the later starts as well; the timing checks further down depend on
    // these 300 ms.
    s.requestMs = 300;
    const std::string silentWhy = session.start(s);
    EXPECT_NE(silentWhy.find("did not answer"), std::string::npos) << silentWhy;
    EXPECT_FALSE(session.active());

    // One that answers everything but runs: the run returns at once, the
    // program counts as running, and the session ends when the answer is
    // overdue, never blocking the caller meanwhile.
    const fs::path stuck = dir_ / "stuck-gdb";
    // `tok` keeps the leading digits of the command. `12-exec-run` splits into 12 and `-exec-run`
    // and gets no reply, while any other command numbered 5 is answered with `5^done` and a
    // prompt.
    std::ofstream(stuck) << "#!/bin/sh\nwhile read -r line; do\n  tok=${line%%[!0-9]*}\n"
                            "  case \"${line#$tok}\" in -exec-*) ;; *) echo \"${tok}^done\"; echo '(gdb) ';; esac\ndone\n";
    fs::permissions(stuck, fs::perms::owner_all);
    s.gdbPath = stuck.string();
    ASSERT_EQ(session.start(s), "");
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(session.run(), "");
    // Below the 300 ms limit, so a run() that waited for the overdue answer would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(290));
    EXPECT_EQ(session.state(), RunState::Running);
    EXPECT_TRUE(session.awaitingAnswer());
    // Waits twice the request limit, so the deadline passes during this call; it reports no stop,
    // and the session is over when it returns.
    EXPECT_FALSE(session.waitForStop(600));
    EXPECT_FALSE(session.active());
    EXPECT_NE(session.takeNotice().find("did not answer"), std::string::npos);

    // One that ends at once.
    const fs::path dying = dir_ / "dying-gdb";
    std::ofstream(dying) << "#!/bin/sh\nexit 1\n";
    fs::permissions(dying, fs::perms::owner_all);
    s.gdbPath = dying.string();
    // A debugger that exits before answering gets its own message, distinct from the one for a
    // timeout.
    EXPECT_NE(session.start(s).find("ended unexpectedly"), std::string::npos);
    EXPECT_FALSE(session.active());
}

}  // namespace
}  // namespace debugger
