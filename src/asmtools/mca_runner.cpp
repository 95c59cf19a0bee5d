/*
 * Keeps llvm-mca results in a cache that one worker thread fills, so that the calling thread does
 * not wait for a tool. lookup answers from the cache or leaves the request in a single slot; work
 * takes it from there, runs analyse without the lock and stores the outcome. analyse first tries
 * the assembler through assemble and falls back on the hand translation, and both texts go through
 * analyseText, which starts llvm-mca by runForOutput. mutex_ guards the cache, the slot and the
 * flags, except cancel_, which is atomic because the worker reads it while a tool runs.
 */
#include "asmtools/mca_runner.h"

#include "term/pipe_write.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <iterator>

#include "term/thread_signals.h"

extern char** environ;

namespace asmtools {
namespace {

constexpr std::size_t kMaxCached = 64;
// analyseText leaves out one refused line per run, so a text costs at most 33 runs of llvm-mca.
constexpr int kMaxRefusedLines = 32;
// The longest the assembler, objdump or llvm-mca may take for one block.
constexpr int kToolSeconds = 30;

// The cache key: the hand translation for a request without an assembler,
// else the whole text (by its hash and size), the block and the assembler.
std::string key(const McaRequest& r) {
    if (r.assembler.style == McaAssembler::Style::None) return r.cpu + '\n' + r.handInput.text;
    std::string k = r.cpu + '\n' + std::to_string(std::hash<std::string>{}(r.sourceText)) + ' ' +
                    std::to_string(r.sourceText.size()) + ' ' + std::to_string(r.range.first) + ' ' +
                    std::to_string(r.range.last) + ' ' + r.extension + '\n' + r.assembler.program;
    for (const std::string& o : r.assembler.options) k += ' ' + o;
    for (const std::string& d : r.assembler.includeDirs) k += " -I" + d;
    return k + '\n' + r.handInput.text;
}

// Shared by all runners of the process; with the process number it makes each request's temporary
// names distinct.
std::atomic<unsigned> temporaryCount{0};

}  // namespace

std::optional<std::string> runForOutput(const std::string& program, const std::vector<std::string>& args,
                                        const std::string& input, const std::atomic<bool>* cancel,
                                        int limitSeconds) {
    int in[2], out[2];
    // Close-on-exec keeps these ends out of other children started meanwhile; the copies made by
    // adddup2 do not have the flag and stay open in the tool.
    if (::pipe2(in, O_CLOEXEC) != 0) return std::nullopt;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The worker thread blocks the ending signals; the tool must not inherit that.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    // The parent's copies of the child's ends are closed by now. With out[1] still open here, read
    // would never report the end of the output.
    if (rc != 0) {
        ::close(in[1]);
        ::close(out[0]);
        return std::nullopt;
    }
    // llvm-mca reads all of its input before it writes: no deadlock here.
    term::writeAllNoSigpipe(in[1], input);
    ::close(in[1]);
    std::string result;
    char buf[4096];
    const auto started = std::chrono::steady_clock::now();
    bool ended = false;  // by us: cancelled or too long
    for (;;) {
        pollfd p{out[0], POLLIN, 0};
        // Waits at most 100 ms, so that a cancel or the time limit is noticed while the tool is
        // silent.
        const int ready = ::poll(&p, 1, 100);
        if (ready < 0 && errno != EINTR) break;
        if ((cancel && cancel->load()) ||
            (limitSeconds > 0 && std::chrono::steady_clock::now() - started > std::chrono::seconds(limitSeconds))) {
            ::kill(pid, SIGKILL);
            ended = true;
            break;
        }
        if (ready <= 0) continue;
        const ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        result.append(buf, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (ended) return std::nullopt;
    // A shell-less spawn of a missing program fails in the child on some systems.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127 && result.empty()) return std::nullopt;
    // The exit status is otherwise ignored: a tool that failed with a message still returns that
    // message.
    return result;
}

// worker_ is the last member declared, so the mutex, conditions and flags exist before the thread
// uses them.
McaRunner::McaRunner(std::string program) : program_(std::move(program)), worker_([this] { work(); }) {}

McaRunner::~McaRunner() {
    // Set before the lock is taken, so that the loop reading a tool's output kills it at its next
    // turn; join then waits for work to see stop_.
    cancel_ = true;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        request_.reset();
    }
    wake_.notify_all();
    worker_.join();
}

McaOutcome McaRunner::lookup(const McaRequest& request) {
    std::string k = key(request);
    std::lock_guard lock(mutex_);
    const auto it = cache_.find(k);
    if (it != cache_.end()) return it->second;
    // Replaces a request still waiting. One for a key being analysed may be stored again; work
    // finds it in the cache and drops it.
    request_ = std::make_pair(std::move(k), request);
    wake_.notify_one();
    return McaOutcome{};
}

bool McaRunner::takeFresh() {
    std::lock_guard lock(mutex_);
    const bool f = fresh_;
    fresh_ = false;
    return f;
}

void McaRunner::waitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !running_ && !request_; });
}

void McaRunner::work() {
    term::blockEndingSignalsInThisThread();
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || request_.has_value(); });
        if (stop_) return;
        const auto [k, request] = std::move(*request_);
        // Moving out leaves the optional filled, so it must be emptied by hand for waitIdle and
        // the wait above.
        request_.reset();
        if (cache_.count(k)) {
            idle_.notify_all();
            continue;
        }
        // Set before the lock is released, so waitIdle cannot see an empty slot and take the
        // worker for idle.
        running_ = true;
        lock.unlock();
        McaOutcome outcome = analyse(request);
        lock.lock();
        running_ = false;
        // A full cache is emptied as a whole; what is still shown is analysed again at its next
        // lookup. Failed outcomes are stored like good ones, so the same request is not tried
        // again while its entry lasts.
        if (cache_.size() >= kMaxCached) cache_.clear();
        cache_[k] = std::move(outcome);
        fresh_ = true;
        idle_.notify_all();
    }
}

std::optional<McaInput> McaRunner::assemble(const McaRequest& r) const {
    const McaAssembler& a = r.assembler;
    if (a.style == McaAssembler::Style::None || a.tempDir.empty()) return std::nullopt;
    const std::string stem = a.tempDir + "mca-" + std::to_string(::getpid()) + "-" + std::to_string(++temporaryCount);
    const std::string source = stem + (r.extension.empty() ? std::string(".asm") : r.extension);
    const std::string object = stem + ".o";
    const std::string listing = stem + ".lst";
    const auto removeAll = [&] {
        for (const std::string* f : {&source, &object, &listing}) ::unlink(f->c_str());
    };
    {
        std::ofstream out(source, std::ios::binary);
        out << r.sourceText;
        if (!out.flush()) {
            removeAll();
            return std::nullopt;
        }
    }
    std::optional<McaInput> in;
    const std::optional<std::string> said = runForOutput(a.program, assemblerArguments(a, source, object, listing), "", &cancel_, kToolSeconds);
    struct stat st {};
    // Success is judged by the object, not by the assembler's messages: an empty or absent file
    // counts as failure.
    if (said && ::stat(object.c_str(), &st) == 0 && st.st_size > 0) {
        std::vector<std::string> args = {"-d", "-w"};
        if (a.style != McaAssembler::Style::Nasm) args.push_back("-l");
        args.push_back(object);
        std::optional<std::string> dump = runForOutput("objdump", args, "", &cancel_, kToolSeconds);
        if (!dump && !cancel_) dump = runForOutput("llvm-objdump", args, "", &cancel_, kToolSeconds);
        if (dump) {
            std::vector<PlacedCode> placed;
            if (a.style == McaAssembler::Style::Nasm) {
                std::ifstream l(listing, std::ios::binary);
                const std::string text{std::istreambuf_iterator<char>(l), std::istreambuf_iterator<char>()};
                placed = readNasmListing(text);
            }
            // nasm's dump is made without -l, so without listing entries no instruction could be
            // given a line.
            if (a.style != McaAssembler::Style::Nasm || !placed.empty())
                in = assembledBlock(readObjdump(*dump), placed, source, r.range);
        }
    }
    removeAll();
    // A block without a single instruction counts as a failure, and analyse uses the hand
    // translation.
    if (in && in->sourceLines.empty()) return std::nullopt;
    return in;
}

McaOutcome McaRunner::analyse(const McaRequest& r) const {
    if (const std::optional<McaInput> in = assemble(r)) {
        McaOutcome o = analyseText(r.cpu, in->text);
        o.lines = in->sourceLines;
        o.assembled = true;
        for (const auto& f : o.figures) o.leftOut += f ? 0 : 1;
        return o;
    }
    McaOutcome o = analyseText(r.cpu, r.handInput.text);
    o.lines = r.handInput.sourceLines;
    // True whenever an assembler was selected and assemble gave nothing, whichever step failed.
    o.assemblerRefused = r.assembler.style != McaAssembler::Style::None;
    return o;
}

McaOutcome McaRunner::analyseText(const std::string& cpu, const std::string& text) const {
    // The input's lines; the instructions are those after an Intel header.
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t nl = text.find('\n', at);
        lines.push_back(text.substr(at, nl - at));
        at = nl == std::string::npos ? text.size() : nl + 1;
    }
    const std::size_t header = !lines.empty() && lines[0].starts_with(".intel_syntax") ? 1 : 0;
    McaOutcome o;
    o.figures.assign(lines.size() - header, std::nullopt);
    std::vector<bool> refused(lines.size(), false);
    for (int attempt = 0; attempt <= kMaxRefusedLines; ++attempt) {
        std::string input;
        std::vector<std::size_t> kept;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (refused[i]) continue;
            input += lines[i] + '\n';
            if (i >= header) kept.push_back(i - header);
        }
        if (kept.empty()) {
            o.state = McaOutcome::State::Ready;
            return o;
        }
        const std::optional<std::string> out =
            runForOutput(program_, {"-mcpu=" + cpu, "-iterations=100", "-"}, input, &cancel_, kToolSeconds);
        if (!out) {
            o.state = McaOutcome::State::Failed;
            o.message = std::string(kMcaMissingText);
            return o;
        }
        if (const int bad = mcaErrorLine(*out); bad > 0) {
            // The bad line, counted in the input as sent, is left out next time.
            int seen = 0;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                if (refused[i]) continue;
                if (++seen == bad) {
                    refused[i] = true;
                    break;
                }
            }
            // A number beyond the lines sent marks no line, and the output is read as a report
            // instead.
            if (seen == bad) continue;
        }
        const std::optional<McaReport> report = parseMcaReport(*out);
        // Rows are matched to lines by position alone, so a different count would put figures
        // beside the wrong instructions.
        if (!report || report->instructions.size() != kept.size()) {
            o.state = McaOutcome::State::Failed;
            o.message = "llvm-mca: " + out->substr(0, out->find('\n'));
            return o;
        }
        for (std::size_t k = 0; k < kept.size(); ++k) o.figures[kept[k]] = report->instructions[k];
        o.cyclesPerIteration = report->cyclesPerIteration;
        o.bottleneck = report->bottleneck;
        o.state = McaOutcome::State::Ready;
        return o;
    }
    o.state = McaOutcome::State::Failed;
    o.message = "llvm-mca refused too many lines";
    return o;
}

}  // namespace asmtools
