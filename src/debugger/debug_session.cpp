/*
 * Drives gdb through its machine interface. Each command goes out with a number in front;
 * awaitReply takes the result with that number and gives the other records to handle, which keeps
 * the run state, the last stop, the program's process number and the console text. Lines read but
 * not yet worked wait in backlog_, shared by the requests and poll. Runs and steps go through
 * execute, which waits briefly and leaves a late answer to poll by way of pending_. A gdb that
 * dies or stays silent too long ends the session in gdbGone.
 */
#include "debugger/debug_session.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "debugger/debugger_messages.h"

namespace debugger {

namespace {

using Clock = std::chrono::steady_clock;

// A deadline that has passed gives 0, never a negative wait.
int msLeft(Clock::time_point until) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

std::uint64_t parseAddress(const std::string& s) {
    if (s.empty()) return 0;
    return std::strtoull(s.c_str(), nullptr, 0);
}

}  // namespace

// sigabbrev_np gives names without "SIG", so the prefix goes first: "SIGINT" is compared as "INT"
// and gives 2. It returns null for numbers without a name, hence the test. 0 means an unknown
// name.
int signalNumber(std::string_view name) {
    if (name.rfind("SIG", 0) != 0) return 0;
    name.remove_prefix(3);
    for (int i = 1; i < NSIG; ++i)
        if (const char* abbrev = sigabbrev_np(i); abbrev && name == abbrev) return i;
    return 0;
}

StopEvent stopEventOf(const MiValue& results) {
    StopEvent e;
    e.reason = results.get("reason");
    // These three reasons mean that the program is over. They return early, since no frame or
    // thread is left to read.
    if (e.reason == "exited-normally" || e.reason == "exited" || e.reason == "exited-signalled") {
        e.exited = true;
        // gdb writes the exit code in octal ("03").
        e.exitCode = static_cast<int>(std::strtol(results.get("exit-code", "0").c_str(), nullptr, 8));
        if (e.reason == "exited-signalled") {
            e.signal = results.get("signal-name");
            e.signalMeaning = results.get("signal-meaning");
        }
        return e;
    }
    e.signal = results.get("signal-name");
    e.signalMeaning = results.get("signal-meaning");
    e.threadId = results.get("thread-id");
    // A stop at a watchpoint names it here and gives the old and new value in "value"; at other
    // stops these fields keep their defaults.
    if (const MiValue* w = results.find("wpt")) e.watchpoint = std::atoi(w->get("number", "0").c_str());
    if (const MiValue* v = results.find("value")) {
        e.oldValue = v->get("old");
        e.newValue = v->get("new");
    }
    if (const MiValue* f = results.find("frame")) {
        e.file = f->get("file");
        e.fullname = f->get("fullname");
        // 0 when the place has no source line; stepInto and stepOver then go by instruction.
        e.line = std::atoi(f->get("line", "0").c_str());
        e.address = parseAddress(f->get("addr"));
        e.function = f->get("func");
    }
    return e;
}

// Ends gdb and the program with the object, so that neither is left running.
DebugSession::~DebugSession() { end(); }

// Returns an empty string when the program is loaded, otherwise the text to show. A session still
// open is ended first, so one object can be started again and again.
std::string DebugSession::start(const SessionSetup& setup) {
    end();
    requestMs_ = setup.requestMs > 0 ? setup.requestMs : 5000;
    // "-nx" keeps the user's gdb init files from changing settings that the parsing relies on,
    // "-q" drops the banner, and the last option selects the machine interface.
    const std::string why = gdb_.start(setup.gdbPath, {"-nx", "-q", "--interpreter=mi"});
    if (why == "not found") return msg::format(msg::kNoGdb, {setup.gdbPath});
    if (!why.empty()) return msg::format(msg::kGdbFailed, {why});
    state_ = RunState::Loaded;
    // Only a gdb that died or gave no answer in time counts as a failure here; a setting that gdb
    // merely refuses does not stop the start.
    const auto check = [this](const Reply& r) -> std::string {
        if (r.gdbGone) return std::string(msg::kGdbDied);
        if (r.timedOut) return r.message;
        return {};
    };
    // Without these gdb could wait for a confirmation or a page key that nobody gives. mi-async
    // lets it take commands such as -exec-interrupt while the program runs, and has to be set
    // before the program starts.
    for (const char* c : {"-gdb-set confirm off", "-gdb-set pagination off", "-gdb-set mi-async on",
                          "-gdb-set width 0", "-gdb-set disassembly-flavor intel"}) {
        if (std::string e = check(request(c)); !e.empty()) {
            end();
            return e;
        }
    }
    // Gives the program a terminal of its own, so that its input and output stay out of gdb's
    // record stream.
    if (!gdb_.programTerminal().empty()) request("-inferior-tty-set " + miQuote(gdb_.programTerminal()));
    // Reading the symbols of a large program takes longer than other requests, so it gets four
    // times the limit: 20 seconds with the default of 5000 ms.
    Reply load = request("-file-exec-and-symbols " + miQuote(setup.program), 4 * requestMs_);
    if (!load.ok) {
        std::string e = check(load);
        if (e.empty()) e = msg::format(msg::kGdbFailed, {load.message});
        end();
        return e;
    }
    if (!setup.workingDir.empty()) request("-environment-cd " + miQuote(setup.workingDir));
    // The arguments go unquoted, as gdb is to see them as separate words; the paths above are
    // quoted to stay one word each.
    if (!setup.arguments.empty()) request("-exec-arguments " + setup.arguments);
    // Line information: the program names at least one source file.
    Reply files = request("-file-list-exec-source-files");
    hasLineInfo_ = false;
    if (const MiValue* list = files.results.find("files"))
        hasLineInfo_ = !list->items.empty();
    // Drops what gdb printed while starting, so that the first takeConsole does not return it.
    console_.clear();
    return {};
}

void DebugSession::end() {
    // Makes a second call harmless: start and the destructor call this whether or not a session is
    // open.
    if (state_ == RunState::None && !gdb_.running()) return;
    if (gdb_.running()) {
        gdb_.send("-gdb-exit");
        std::vector<std::string> lines;
        // Gives gdb up to 100 ms to leave by itself before it is stopped; what it still writes is
        // thrown away.
        gdb_.readLines(100, lines);
    }
    gdb_.stop();
    // gdb gone by force leaves a traced program behind: it goes too.
    if (programPid_ > 0) ::kill(static_cast<pid_t>(programPid_), SIGKILL);
    programPid_ = 0;
    state_ = RunState::None;
    stopPending_ = false;
    // Unread lines, breakpoint numbers and a pending answer belong to this gdb and would be taken
    // for those of the next one.
    backlog_.clear();
    watchNames_.clear();
    pending_ = PendingExec{};
    runToBreakpoint_ = 0;
    dropRunTo_ = false;
}

// Hands the text over once: the swap leaves notice_ empty, so the same notice is not shown twice.
std::string DebugSession::takeNotice() {
    std::string n;
    n.swap(notice_);
    return n;
}

std::string DebugSession::takeConsole() {
    std::string c;
    c.swap(console_);
    return c;
}

// The reason is kept in notice_ for takeNotice. With gdb stopped nobody else would end the
// program, so it is killed by its number, and the state None makes later commands answer that
// there is no session.
void DebugSession::gdbGone(const std::string& why) {
    notice_ = why;
    gdb_.stop();
    if (programPid_ > 0) ::kill(static_cast<pid_t>(programPid_), SIGKILL);
    programPid_ = 0;
    state_ = RunState::None;
}

std::uint32_t DebugSession::send(const std::string& command) {
    const std::uint32_t token = nextToken_++;
    // The number is joined to the command, as in "12-exec-run", and gdb repeats it in front of the
    // result. The callers take a return of 0 to mean that gdb is gone.
    if (!gdb_.send(std::to_string(token) + command)) {
        gdbGone(std::string(msg::kGdbDied));
        return 0;
    }
    return token;
}

std::string DebugSession::timeoutText(const std::string& command, int timeoutMs) const {
    const std::string name = command.substr(0, command.find(' '));
    // Rounds up to whole seconds: 150 ms reads as 1 and 5000 ms as 5. Only the command's first
    // word is named, not its arguments.
    return msg::format(msg::kTimeout, {std::to_string((timeoutMs + 999) / 1000), name});
}

// Returns nothing when the time is up with gdb still there; a gdb that ended gives a Reply with
// gdbGone set instead.
std::optional<Reply> DebugSession::awaitReply(std::uint32_t token, int timeoutMs) {
    const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::vector<std::string> lines;
    for (;;) {
        // Lines already read come first, since the answer may be among them and waiting for new
        // ones would then waste the time limit.
        while (!backlog_.empty()) {
            const std::string line = std::move(backlog_.front());
            backlog_.pop_front();
            MiParsed p = parseMiLine(line);
            if (!p.record) continue;  // a line that is no record (the program's own, gdb's noise)
            MiRecord& r = *p.record;
            if (r.kind == MiKind::Result && r.token == token) {
                Reply reply;
                reply.cls = r.cls;
                // A run or step is accepted with "running" rather than "done", so both count as
                // success.
                reply.ok = r.cls == "done" || r.cls == "running" || r.cls == "connected";
                reply.results = std::move(r.results);
                if (r.cls == "error") reply.message = reply.results.get("msg");
                if (r.cls == "exit") gdbGone(std::string(msg::kGdbDied));
                if (r.cls == "running") state_ = RunState::Running;
                return reply;
            }
            // Whatever else arrives on the way is worked at once, so a stop reported before the
            // answer is not lost.
            handle(r);
        }
        const int left = msLeft(until);
        // A timeout of 0 sets no limit: the loop then goes on until the answer comes or gdb ends.
        if (left == 0 && timeoutMs > 0) return std::nullopt;
        lines.clear();
        const bool alive = gdb_.readLines(left, lines);
        for (std::string& l : lines) backlog_.push_back(std::move(l));
        // Lines that came together with gdb's end are still worked, as the answer may be in them;
        // only with none left is gdb given up.
        if (!alive && backlog_.empty()) {
            gdbGone(std::string(msg::kGdbDied));
            Reply reply;
            reply.gdbGone = true;
            reply.message = msg::kGdbDied;
            return reply;
        }
    }
}

Reply DebugSession::request(const std::string& command, int timeoutMs) {
    Reply reply;
    // Prepared for the case that gdb cannot even be written to, where send returns 0.
    reply.gdbGone = true;
    reply.message = msg::kGdbDied;
    if (!gdb_.running()) {
        reply.message = msg::kNoSession;
        return reply;
    }
    const std::uint32_t token = send(command);
    if (token == 0) return reply;
    if (std::optional<Reply> r = awaitReply(token, timeoutMs)) {
        // settle sends requests of its own, so it runs here, after this answer is complete, and
        // not while awaitReply is still looking for it.
        if (recheck_ || dropRunTo_) settle();
        return std::move(*r);
    }
    reply = Reply{};
    reply.timedOut = true;
    reply.message = timeoutText(command, timeoutMs);
    // A silent gdb ends the whole session. The caller sees timedOut, not gdbGone, and the same
    // text waits in notice_.
    gdbGone(reply.message);
    return reply;
}

void DebugSession::handle(const MiRecord& r) {
    switch (r.kind) {
    case MiKind::Result:
        // execute has set the state to Running without an answer. This is where that guess is
        // confirmed or taken back, using the state saved before the command.
        if (pending_.token != 0 && r.token == pending_.token) {
            // The late answer to a run or step: refused, the program stays as it was.
            if (r.cls == "error") {
                state_ = pending_.before;
                notice_ = r.results.get("msg");
            } else if (r.cls == "done" && state_ == RunState::Running) {
                state_ = pending_.before;  // a console command that did not run the program
            }
            pending_ = PendingExec{};
        } else if (r.cls == "error" && r.token && *r.token == lastExecToken_) {
            // Refused after gdb said it runs (-exec-until that cannot set its
            // breakpoint): no *stopped follows, so gdb is asked.
            recheck_ = true;
            if (notice_.empty()) notice_ = r.results.get("msg");
        }
        break;
    case MiKind::Exec:
        if (r.cls == "running") state_ = RunState::Running;
        else if (r.cls == "stopped") handleStopped(r.results);
        break;
    case MiKind::Notify:
        // The process number is kept so that end and gdbGone can kill the program when gdb no
        // longer does.
        if (r.cls == "thread-group-started") programPid_ = std::atol(r.results.get("pid", "0").c_str());
        else if (r.cls == "thread-group-exited") {
            programPid_ = 0;
            if (state_ == RunState::Stopped) state_ = RunState::Exited;  // killed by a typed "kill"
        }
        break;
    case MiKind::Console:
        // Text is no longer added once 65536 bytes are held, which bounds a command that prints
        // without end. The size is tested before adding, so the last piece may go past the limit.
        if (console_.size() < (1u << 16)) console_ += r.text;
        break;
    default: break;
    }
}

// Records the stop for poll and waitForStop to report. A leftover run-to breakpoint is only
// flagged here: deleting it needs a request, and this runs while records are still being worked.
void DebugSession::handleStopped(const MiValue& results) {
    lastStop_ = stopEventOf(results);
    stopPending_ = true;
    if (runToBreakpoint_ > 0) dropRunTo_ = true;
    if (lastStop_.exited) {
        state_ = RunState::Exited;
        // The process is gone and the system may give its number to another one, which a later
        // kill would then hit.
        programPid_ = 0;
    } else {
        state_ = RunState::Stopped;
    }
}

void DebugSession::takeRecords() {
    while (!backlog_.empty()) {
        const std::string line = std::move(backlog_.front());
        backlog_.pop_front();
        const MiParsed p = parseMiLine(line);
        if (p.record) handle(*p.record);
    }
}

// Asks gdb whether the program runs after a refused run; and ends a
// session whose gdb never answered a run or step.
void DebugSession::settle() {
    // Waits until no answer is pending and the program has stopped, as the deletion is a request
    // that needs its own answer.
    if (dropRunTo_ && pending_.token == 0 && state_ != RunState::Running) {
        const int number = runToBreakpoint_;
        // Cleared before the request: request calls settle again while the flag is set, and the
        // two would call each other without end. recheck_ below is cleared early for the same
        // reason.
        dropRunTo_ = false;
        runToBreakpoint_ = 0;
        request("-break-delete " + std::to_string(number));  // refused when it was hit: gone already
    }
    if (recheck_ && pending_.token == 0) {
        recheck_ = false;
        const Reply r = request("-thread-info");
        if (const MiValue* threads = r.results.find("threads")) {
            bool running = false, stopped = false;
            for (const auto& t : threads->items) {
                const std::string st = t.second.get("state");
                running = running || st == "running";
                stopped = stopped || st == "stopped";
            }
            // One running thread is enough to count as running. No thread at all while the state
            // says Running means that the program has ended.
            if (running) state_ = RunState::Running;
            else if (stopped) state_ = RunState::Stopped;
            else if (state_ == RunState::Running) state_ = RunState::Exited;
        }
    }
    if (pending_.token != 0 && Clock::now() >= pending_.deadline) {
        // The text is made before pending_ is reset, since it takes the command's name from there.
        const std::string why = msg::format(msg::kTimeout, {std::to_string((requestMs_ + 999) / 1000), pending_.name});
        pending_ = PendingExec{};
        gdbGone(why);
    }
}

// True when a stop was recorded since the last report; several stops between two calls count as
// one, and lastStop holds the latest. Records are worked before gdb is given up, so a stop sent
// just before gdb ended still counts.
bool DebugSession::poll(int waitMs) {
    if (!gdb_.running()) return false;
    std::vector<std::string> lines;
    const bool alive = gdb_.readLines(waitMs, lines);
    for (std::string& l : lines) backlog_.push_back(std::move(l));
    takeRecords();
    if (!alive) gdbGone(std::string(msg::kGdbDied));
    else settle();
    const bool stopped = stopPending_;
    stopPending_ = false;
    return stopped;
}

// True once a stop is seen; false when nothing is running, the time is up or gdb has ended. After
// a timeout the program goes on running.
bool DebugSession::waitForStop(int timeoutMs) {
    const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (poll(0) || stopPending_) {
            stopPending_ = false;
            return true;
        }
        if (state_ != RunState::Running) return false;
        const int left = msLeft(until);
        if (left == 0) return false;
        std::vector<std::string> lines;
        // Waits in slices of at most 50 ms, so that poll gets its turn and settle can notice a
        // deadline that has passed. The lines only go to backlog_; the next poll works them.
        const bool alive = gdb_.readLines(std::min(left, 50), lines);
        for (std::string& l : lines) backlog_.push_back(std::move(l));
        if (!alive && backlog_.empty()) {
            gdbGone(std::string(msg::kGdbDied));
            return false;
        }
    }
}

// Returns an empty string when the command was accepted or is still unanswered, otherwise the
// refusal. The state says whether the program runs, and a late refusal arrives through takeNotice.
std::string DebugSession::execute(const std::string& command) {
    // How long a run or step waits for gdb's answer before the answer is
    // left to poll: gdb answers at once unless it is stuck.
    constexpr int kAnswerWaitMs = 150;
    if (state_ == RunState::Running) return std::string(msg::kNotStopped);
    if (state_ == RunState::None || !gdb_.running()) return std::string(msg::kNoSession);
    // A stop from before this command must not be reported as its result.
    stopPending_ = false;
    const RunState before = state_;
    const std::uint32_t token = send(command);
    if (token == 0) return std::string(msg::kGdbDied);
    // Kept beyond the answer: gdb can say "running" and refuse the same command afterwards, and
    // handle knows that refusal by this number.
    lastExecToken_ = token;
    if (std::optional<Reply> r = awaitReply(token, std::min(kAnswerWaitMs, requestMs_))) {
        if (r->ok) return {};
        return r->message.empty() ? std::string(msg::kGdbDied) : r->message;
    }
    // No answer yet, so the program is taken to be running. handle puts `before` back if gdb
    // refuses, and settle ends the session at the deadline.
    pending_ = PendingExec{token, before, Clock::now() + std::chrono::milliseconds(requestMs_),
                           command.substr(0, command.find(' '))};
    state_ = RunState::Running;
    return {};
}

std::string DebugSession::run() { return execute("-exec-run"); }

std::string DebugSession::startAtFirstInstruction() {
    if (state_ == RunState::Running) return std::string(msg::kNotStopped);
    // A C program stops at main; a program without one at its first instruction.
    if (request("-break-insert -t main").ok) return run();
    // Goes through gdb's console command, which stops the program before its first instruction and
    // needs no symbol.
    return execute("-interpreter-exec console \"starti\"");
}

std::string DebugSession::resume() {
    // Only a live program can be continued; one that is merely loaded or has ended is started from
    // the beginning.
    if (state_ == RunState::Loaded || state_ == RunState::Exited) return run();
    return execute("-exec-continue");
}

std::string DebugSession::stepInto() {
    // Source steps need line information for the program and for the present place. Without a line
    // gdb would step until the function is left, so one instruction is stepped instead.
    return execute(hasLineInfo_ && lastStop_.line > 0 ? "-exec-step" : "-exec-step-instruction");
}

std::string DebugSession::stepOver() {
    return execute(hasLineInfo_ && lastStop_.line > 0 ? "-exec-next" : "-exec-next-instruction");
}

std::string DebugSession::finish() { return execute("-exec-finish"); }

std::string DebugSession::runToLine(const std::string& file, int line) {
    if (state_ == RunState::Running) return std::string(msg::kNotStopped);
    const Reply b = request("-break-insert -t " + miQuote(file + ":" + std::to_string(line)));
    if (!b.ok) return b.message;
    // Tells a stopped program, which is continued, from one that has to be started first.
    const bool started = state_ == RunState::Stopped;
    const MiValue* bkpt = b.results.find("bkpt");
    const int number = bkpt ? std::atoi(bkpt->get("number", "0").c_str()) : 0;
    // A stop elsewhere (another breakpoint, the end) leaves it unused: it
    // goes at the next stop, whichever it is.
    runToBreakpoint_ = number;
    dropRunTo_ = false;
    const std::string refusal = started ? execute("-exec-continue") : run();
    if (!refusal.empty()) {
        runToBreakpoint_ = 0;
        dropRunTo_ = false;
        // After a refused run no stop will come to clear the breakpoint away, so it is deleted at
        // once.
        if (gdb_.running() && number > 0) request("-break-delete " + std::to_string(number));
    }
    return refusal;
}

std::string DebugSession::interrupt() {
    if (state_ != RunState::Running) return {};
    // gdb has not answered the run yet: only a signal reaches it.
    if (pending_.token != 0) {
        gdb_.interrupt();
        return {};
    }
    const Reply r = request("-exec-interrupt");
    // If gdb refuses the command, the signal is tried instead. After a timeout or gdb's end there
    // is nothing left to signal, as request has already closed the session.
    if (!r.ok && !r.gdbGone && !r.timedOut) gdb_.interrupt();
    return {};
}

DebugSession::BreakResult DebugSession::insertBreakpoint(const std::string& file, int line) {
    BreakResult out;
    if (state_ == RunState::Running) {
        out.message = msg::kNotStopped;
        return out;
    }
    const Reply r = request("-break-insert " + miQuote(file + ":" + std::to_string(line)));
    if (!r.ok) {
        out.message = r.message;
        return out;
    }
    if (const MiValue* bkpt = r.results.find("bkpt")) {
        out.number = std::atoi(bkpt->get("number", "0").c_str());
        out.line = std::atoi(bkpt->get("line", "0").c_str());
    }
    // gdb may move a breakpoint to the next line that has code, and its answer is then used.
    // Without a line in the answer the requested one stands.
    if (out.line <= 0) out.line = line;
    return out;
}

DebugSession::BreakResult DebugSession::insertWatchpoint(const std::string& expression) {
    BreakResult out;
    if (state_ == RunState::Running) {
        out.message = msg::kNotStopped;
        return out;
    }
    Reply r = request("-break-watch " + miQuote(expression));
    // An assembly label has no type: its dword is watched, as the stack of
    // a 32-bit program is read.
    if (!r.ok && r.message.find("unknown type") != std::string::npos && gdb_.running())
        r = request("-break-watch " + miQuote("*(int*)&(" + expression + ")"));
    if (!r.ok) {
        out.message = r.message;
        return out;
    }
    if (const MiValue* wpt = r.results.find("wpt")) out.number = std::atoi(wpt->get("number", "0").c_str());
    // Keeps the expression as typed: "counter" may have been sent as "*(int*)&(counter)", and
    // breakpoints() shows the typed form again.
    if (out.number > 0) watchNames_.emplace_back(out.number, expression);
    return out;
}

std::string DebugSession::deleteBreakpoint(int number) {
    if (state_ == RunState::Running) return std::string(msg::kNotStopped);
    const Reply r = request("-break-delete " + std::to_string(number));
    return r.ok ? std::string() : r.message;
}

std::string DebugSession::enableBreakpoint(int number, bool enable) {
    if (state_ == RunState::Running) return std::string(msg::kNotStopped);
    const Reply r = request((enable ? "-break-enable " : "-break-disable ") + std::to_string(number));
    return r.ok ? std::string() : r.message;
}

std::vector<Breakpoint> breakpointsOf(const MiValue& results) {
    std::vector<Breakpoint> out;
    const MiValue* table = results.find("BreakpointTable");
    const MiValue* body = table ? table->find("body") : nullptr;
    if (!body) return out;
    for (const auto& item : body->items) {
        const MiValue& b = item.second;
        Breakpoint bp;
        bp.number = std::atoi(b.get("number", "0").c_str());
        if (bp.number <= 0) continue;  // a location of a breakpoint with several ("1.2")
        const std::string type = b.get("type");
        // Matches by part of the type, so that "hw watchpoint" and "read watchpoint" count too.
        bp.watchpoint = type.find("watchpoint") != std::string::npos;
        bp.enabled = b.get("enabled", "y") == "y";
        bp.temporary = b.get("disp") == "del";
        // A breakpoint with several places names them in its locations.
        const MiValue* place = &b;
        if (b.get("file").empty())
            if (const MiValue* locations = b.find("locations"); locations && !locations->items.empty())
                place = &locations->items.front().second;
        bp.file = place->get("file");
        bp.fullname = place->get("fullname");
        bp.line = std::atoi(place->get("line", "0").c_str());
        bp.what = bp.watchpoint ? b.get("what") : b.get("original-location");
        bp.hits = std::atoi(b.get("times", "0").c_str());
        out.push_back(std::move(bp));
    }
    return out;
}

std::vector<Breakpoint> DebugSession::breakpoints() {
    // While the program runs the list is empty because it is not asked for, not because there are
    // no breakpoints.
    if (state_ == RunState::Running || state_ == RunState::None) return {};
    std::vector<Breakpoint> list = breakpointsOf(request("-break-list").results);
    // A watchpoint shows as it was typed, not as gdb was asked.
    for (Breakpoint& b : list)
        for (const auto& [number, typed] : watchNames_)
            if (b.watchpoint && b.number == number) b.what = typed;
    return list;
}

DebugSession::ConsoleAnswer DebugSession::console(const std::string& line) {
    ConsoleAnswer out;
    if (state_ == RunState::Running) {
        out.error = msg::kNotStopped;
        return out;
    }
    if (state_ == RunState::None) {
        out.error = msg::kNoSession;
        return out;
    }
    // Cleared first, so that the answer holds only what this command prints.
    console_.clear();
    // Sent by execute because a typed line may run the program, like "continue". If the answer
    // takes longer than the short wait, the output holds what has come so far, and the rest
    // collects in console_ for a later takeConsole.
    out.error = execute("-interpreter-exec console " + miQuote(line));
    out.output = takeConsole();
    return out;
}

}  // namespace debugger
