/*
 * Checks a source text by running the chosen tool over a copy in a work directory, and collects
 * diagnostics and, for assemblers whose listing format is known, the machine code of each source
 * line. liveCheckCommand settles the command line and file names; runLiveCheck writes the copy,
 * runs the tool, parses its messages and gives the listing to the matching reader. LiveChecker
 * does this on one worker thread at a time: start cancels and joins the previous run, the result
 * crosses over under a mutex, and take hands it out once.
 */
#include "toolchain/live_check.h"

#include <sys/resource.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "term/thread_signals.h"
#include "text/nasm_listing.h"
#include "toolchain/command_template.h"
#include "toolchain/shell_quote.h"

namespace toolchain {
namespace fs = std::filesystem;

namespace {

constexpr const char* kLiveCapture = "live.lst";
// The bytes one listing line may give a source line: a long `times` or
// string is cut, the column shows "…" for it anyway.
constexpr std::size_t kMaxCodeBytes = 4096;
constexpr int kLiveNiceness = 10;

// Which listing the tool writes, by its program's name.
enum class ListingKind { None, Nasm, Yasm, GnuAs, GnuAsThroughDriver };

// Only the file name counts, so "/usr/bin/nasm" is Nasm and "x86_64-linux-gnu-as" is GnuAs. For a
// name not matched here no listing is requested and the check yields diagnostics alone.
ListingKind listingKindOf(ToolKind kind, const std::string& program) {
    if (kind != ToolKind::Assembler) return ListingKind::None;
    const std::string name = fs::path(program).filename().string();
    if (name == "nasm") return ListingKind::Nasm;
    if (name == "yasm") return ListingKind::Yasm;
    if (name == "as" || name.ends_with("-as")) return ListingKind::GnuAs;
    if (name == "gcc" || name == "cc" || name == "clang" || name.ends_with("-gcc")) return ListingKind::GnuAsThroughDriver;
    return ListingKind::None;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Appends the bytes of a run of hex digit pairs, stopping at the first odd
// character. The brackets and parentheses round the bytes a relocation fills
// in ("488D35(00000000)", "[4523010000000000]") are passed over.
void appendHexBytes(std::string_view hex, std::vector<std::uint8_t>& out) {
    std::string digits;
    for (char c : hex)
        if (c != '[' && c != ']' && c != '(' && c != ')') digits += c;
    // Digits are taken in pairs and a single one left at the end is dropped. "488D35(00000000)"
    // becomes the seven bytes 48 8D 35 00 00 00 00.
    for (std::size_t i = 0; i + 1 < digits.size() && out.size() < kMaxCodeBytes; i += 2) {
        const int hi = hexValue(digits[i]), lo = hexValue(digits[i + 1]);
        if (hi < 0 || lo < 0) return;
        out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
}

// The whole text must be hex digits; an empty one gives nothing rather than 0. The callers pass at
// most eight digits, so the value cannot overflow.
std::optional<std::uint64_t> hexNumber(std::string_view s) {
    if (s.empty()) return std::nullopt;
    std::uint64_t v = 0;
    for (char c : s) {
        const int h = hexValue(c);
        if (h < 0) return std::nullopt;
        v = v * 16 + static_cast<std::uint64_t>(h);
    }
    return v;
}

// Leading spaces are skipped, as the listings right-align their numbers; a blank field or a
// trailing space gives nothing. The limit of nine digits keeps the value within a 32-bit long.
std::optional<long> decimalNumber(std::string_view s) {
    s.remove_prefix(std::min(s.find_first_not_of(' '), s.size()));
    if (s.empty() || s.size() > 9) return std::nullopt;
    long v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

void addCode(std::vector<CodeLine>& code, long line, std::uint64_t address, const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty() || line <= 0) return;
    if (code.empty() || code.back().line != line) {
        if (!code.empty() && code.back().line > line) {
            // Listings go down the file; a line seen again (a `%rep`) joins its entry.
            auto it = std::find_if(code.begin(), code.end(), [&](const CodeLine& c) { return c.line == line; });
            if (it != code.end()) {
                const std::size_t room = kMaxCodeBytes - std::min(kMaxCodeBytes, it->bytes.size());
                it->bytes.insert(it->bytes.end(), bytes.begin(), bytes.begin() + std::min(room, bytes.size()));
                return;
            }
        }
        // A lower line number that has no entry yet also lands here, so the result is not
        // guaranteed to be sorted by line.
        code.push_back({line, address, {}});
    }
    CodeLine& last = code.back();
    const std::size_t room = kMaxCodeBytes - std::min(kMaxCodeBytes, last.bytes.size());
    last.bytes.insert(last.bytes.end(), bytes.begin(), bytes.begin() + std::min(room, bytes.size()));
}

std::string readWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// The word right after the first comma decides. An entry without a comma, or with another word
// there, counts as an error.
MessageKind entryKind(const MessageEntry& entry) {
    const std::size_t comma = entry.find(',');
    if (comma == std::string::npos) return MessageKind::Error;
    const std::string_view rest = std::string_view(entry).substr(comma + 1);
    if (rest.starts_with("Warning")) return MessageKind::Warning;
    if (rest.starts_with("Fatal")) return MessageKind::Fatal;
    return MessageKind::Error;
}

// Drops everything up to and including the first ") : ", so "(a.asm) : bad" gives "bad"; an entry
// without that mark is returned whole.
std::string entryText(const MessageEntry& entry) {
    const std::size_t at = entry.find(") : ");
    return at == std::string::npos ? entry : entry.substr(at + 4);
}

LiveCheckCommand liveCheckCommand(const LiveCheckRequest& request) {
    LiveCheckCommand c;
    // The copy keeps the source's file name, because the yasm and GNU as readers find the main
    // file's lines by that name.
    c.copy = request.workDir / fs::path(request.source).filename();
    c.toolDir = fs::path(directoryOf(request.source));
    c.capture = request.workDir / kLiveCapture;

    // The source's directory first on the include path, then the tool's own.
    ToolDefinition def = request.tool;
    const std::string sourceDir = c.toolDir.string();
    def.settings.IncludePath = def.settings.IncludePath.empty() ? sourceDir : sourceDir + ";" + def.settings.IncludePath;
    const std::string outDir = request.workDir.string() + "/";
    AsmTemplateInput in{c.copy.string(), outDir, outDir, {}, false};
    std::string parameters = expandAssemblerTemplate(def, in);
    // The include switches reach tools whose template has no $INCLUDES_ too.
    if (def.Parameters.find("$INCLUDES_") == std::string::npos && def.IncludeVariable.empty())
        parameters = includeSwitches(sourceDir, sourceDir) + " " + parameters;
    if (request.kind == ToolKind::Compiler) {
        // The compiler then stops after checking the source, so it writes no object file.
        parameters += " -fsyntax-only";
    } else if (const ListingKind listing = listingKindOf(request.kind, request.program); listing != ListingKind::None) {
        c.listing = request.workDir / "live.code";
        const std::string file = shellQuote(c.listing.string());
        // Through the compiler driver the switch goes to the assembler with -Wa.
        parameters += listing == ListingKind::Nasm || listing == ListingKind::Yasm ? " -l " + file
                    : listing == ListingKind::GnuAs   ? " -aln=" + file
                                                      : " -Wa,-aln=" + file;
    }
    const CommandLine cmd = makeCommandLine(request.program, std::move(parameters));
    // The command will run in the source's directory, so that directory is passed as the current
    // one.
    c.commandLine = prepareCommand(cmd, def.CallType, request.workDir, c.toolDir, c.capture);
    if (!def.IncludeVariable.empty()) {
        const std::string entry = includeVariableEntry(def, sourceDir, "");
        if (!entry.empty()) c.environment.push_back(entry);
    }
    return c;
}

// Ends in one of three ways: not started, with the reason in failure; cancelled, with nothing
// parsed; or finished. A nonzero exit code other than 127 is no failure here, since tools also
// return one for a source with errors.
LiveCheckResult runLiveCheck(const LiveCheckRequest& request, const CancelHook& cancel) {
    LiveCheckResult result;
    result.version = request.version;
    result.source = request.source;
    std::error_code ec;
    fs::create_directories(request.workDir, ec);
    const LiveCheckCommand c = liveCheckCommand(request);
    // Files from an earlier check must go first, or a tool that writes no listing this time would
    // be shown with the old code. The listing path is empty when none was requested.
    for (const fs::path& old : {c.capture, c.listing})
        if (!old.empty()) fs::remove(old, ec);
    {
        // The enclosing block closes the stream, which flushes the text into the file before the
        // tool reads it.
        std::ofstream copy(c.copy, std::ios::binary | std::ios::trunc);
        copy.write(request.text.data(), static_cast<std::streamsize>(request.text.size()));
        if (!copy) {
            result.started = false;
            result.failure = "Could not write " + c.copy.string();
            return result;
        }
    }
    // Polled every 10 ms instead of the default 50, which shortens the wait in LiveChecker::start
    // for a cancelled run to end.
    const RunResult run = runCaptured(c.commandLine, cancel, 10, c.toolDir.string(), c.environment);
    result.cancelled = run.cancelled;
    if (!run.started) {
        result.started = false;
        result.failure = run.error;
        return result;
    }
    // A cancelled tool may have left half-written output, so none of it is read.
    if (run.cancelled) return result;
    // The shell's "not found" is a tool that is not there.
    if (run.exitCode == 127) {
        result.started = false;
        result.failure = readWhole(c.capture);
        return result;
    }

    const ParseContext ctx{c.toolDir, c.copy.string(), c.toolDir};
    if (std::optional<MessageTable> table = parseMessageFile(messageFileLocation(request.tool, StepMode::Assemble,
                                                                                 c.copy.string(), request.program,
                                                                                 c.toolDir, c.capture),
                                                             request.tool, StepMode::Assemble, ctx)) {
        for (std::size_t i = 0; i < table->entries.size(); ++i) {
            LiveDiagnostic d;
            d.kind = entryKind(table->entries[i]);
            d.text = entryText(table->entries[i]);
            // The places may be fewer than the entries; without one, the line keeps its default
            // and the file falls back to the source below.
            if (i < table->places.size()) {
                d.file = table->places[i].file;
                d.line = table->places[i].line;
            }
            // The tool saw the copy, so messages naming it are turned back to the source's path.
            // What still names another file, such as an include, is counted in elsewhere.
            if (d.file.empty() || d.file == c.copy.string()) d.file = request.source;
            if (d.file != request.source) ++result.elsewhere;
            result.diagnostics.push_back(std::move(d));
        }
    }
    if (!c.listing.empty() && fs::exists(c.listing, ec)) {
        const std::string listing = readWhole(c.listing);
        // Set as soon as a listing exists, even if no code is read from it, which tells "no code"
        // apart from "no listing".
        result.haveCode = true;
        const ListingKind kind = listingKindOf(request.kind, request.program);
        const std::string name = c.copy.filename().string();
        result.code = kind == ListingKind::Nasm   ? readNasmListing(listing)
                    : kind == ListingKind::Yasm   ? readYasmListing(listing, name)
                                                  : readGasListing(listing, name);
    }
    fs::remove(c.copy, ec);
    return result;
}

std::vector<CodeLine> readNasmListing(std::string_view listing) {
    std::vector<CodeLine> code;
    long callingLine = 0;
    while (!listing.empty()) {
        const std::size_t nl = listing.find('\n');
        const std::string_view row = listing.substr(0, nl);
        listing = nl == std::string_view::npos ? std::string_view() : listing.substr(nl + 1);
        const std::optional<text::NasmListingRow> r = text::readNasmListingRow(row);
        if (!r) continue;
        // Lines of a macro or an included file go to the line that used them.
        if (!r->nested) callingLine = r->line;
        // Tested after the calling line is noted, because the row of a macro call may have no
        // address while its nested rows do.
        if (!r->address) continue;
        std::vector<std::uint8_t> bytes;
        appendHexBytes(r->bytes, bytes);
        std::vector<std::uint8_t> all;
        // The count is capped as well as the size: a row that gave no bytes never grows the
        // buffer, and only the count then ends the loop. One byte 90 repeated 3 times gives 90 90
        // 90.
        const std::uint64_t repeat = std::min<std::uint64_t>(r->repeat, kMaxCodeBytes);
        for (std::uint64_t i = 0; i < repeat && all.size() < kMaxCodeBytes; ++i) all.insert(all.end(), bytes.begin(), bytes.end());
        addCode(code, callingLine, *r->address, all);
    }
    return code;
}

std::vector<CodeLine> readYasmListing(std::string_view listing, std::string_view mainFileName) {
    std::vector<CodeLine> code;
    long line = 1, step = 1;
    bool inMain = true;
    while (!listing.empty()) {
        const std::size_t nl = listing.find('\n');
        std::string_view row = listing.substr(0, nl);
        listing = nl == std::string_view::npos ? std::string_view() : listing.substr(nl + 1);
        if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
        if (row.size() < 7 || !decimalNumber(row.substr(0, 6))) continue;
        // "%line" stands alone after the number, where no address and no bytes are.
        std::string_view source = row.substr(6);
        source.remove_prefix(std::min(source.find_first_not_of(' '), source.size()));
        if (source.starts_with("%line ")) {
            // "%line N+M file"
            std::string_view rest = source.substr(6);
            const std::size_t plus = rest.find('+'), space = rest.find(' ');
            // A "+" after the first space belongs to the file name, not to "N+M", so such a row is
            // skipped.
            if (plus == std::string_view::npos || space == std::string_view::npos || plus > space) continue;
            const std::optional<long> n = decimalNumber(rest.substr(0, plus));
            const std::optional<long> m = decimalNumber(rest.substr(plus + 1, space - plus - 1));
            if (!n || !m) continue;
            line = *n;
            step = *m;
            const std::string_view file = rest.substr(space + 1);
            // The name must match whole or follow a "/": "src/main.asm" matches "main.asm",
            // "xmain.asm" does not.
            inMain = file == mainFileName ||
                     (file.size() > mainFileName.size() && file.ends_with(mainFileName) &&
                      file[file.size() - mainFileName.size() - 1] == '/');
            continue;
        }
        // Counted from 0, the address is in columns 7 to 14, the bytes in 16 to 33, and a "-" in
        // column 34 says that they continue on the next row.
        std::string_view hex = row.size() > 16 ? row.substr(16, std::min<std::size_t>(18, row.size() - 16)) : std::string_view();
        const bool more = row.size() > 34 && row[34] == '-';
        hex = hex.substr(0, std::min(hex.find(' '), hex.find('<')));
        if (inMain) {
            if (const std::optional<std::uint64_t> address = hexNumber(row.substr(7, 8))) {
                std::vector<std::uint8_t> bytes;
                appendHexBytes(hex, bytes);
                addCode(code, line, *address, bytes);
            }
        }
        // A continuation line belongs to the same source line.
        if (!more) line += step;
    }
    return code;
}

std::vector<CodeLine> readGasListing(std::string_view listing, std::string_view mainFileName) {
    std::vector<CodeLine> code;
    // Page headers ("GAS LISTING name  page n") say whose lines follow.
    bool inMain = true;
    while (!listing.empty()) {
        const std::size_t nl = listing.find('\n');
        std::string_view row = listing.substr(0, nl);
        listing = nl == std::string_view::npos ? std::string_view() : listing.substr(nl + 1);
        if (row.starts_with("\f")) row.remove_prefix(1);
        if (row.starts_with("GAS LISTING ")) {
            std::string_view rest = row.substr(12);
            // The header may give the file with its path, so only the end of the name is compared.
            inMain = rest.substr(0, rest.find_first_of(" \t")).ends_with(mainFileName);
            continue;
        }
        if (!inMain || row.size() < 6) continue;
        const std::optional<long> line = decimalNumber(row.substr(0, 4));
        if (!line || row[4] != ' ') continue;
        std::string_view rest = row.substr(5);
        std::optional<std::uint64_t> address;
        if (rest.size() >= 4 && rest.substr(0, 4).find(' ') == std::string_view::npos) {
            // "????" where the file has errors: the bytes without their place.
            address = hexNumber(rest.substr(0, 4));
            if (!address && rest.substr(0, 4) != "????") continue;
            rest.remove_prefix(4);
        } else if (rest.starts_with("    ")) {
            rest.remove_prefix(4);
        } else {
            continue;
        }
        if (!rest.starts_with(" ")) continue;
        rest.remove_prefix(1);
        const std::size_t end = rest.find_first_of(" \t");
        std::string_view hex = rest.substr(0, end);
        if (hex.empty() || hex.size() % 2 != 0) continue;
        std::vector<std::uint8_t> bytes;
        appendHexBytes(hex, bytes);
        // Source text can stand where the bytes would. A word like "push" has an even length but
        // yields no bytes, so the comparison 0 against 4 rejects it.
        if (bytes.size() * 2 != hex.size()) continue;
        // Without an address of its own, a row takes that of its line's entry, or 0 if the line
        // has none yet.
        const std::uint64_t at = address ? *address : (!code.empty() && code.back().line == *line ? code.back().address : 0);
        addCode(code, *line, at, bytes);
    }
    return code;
}

LiveChecker::~LiveChecker() {
    // The worker uses this object's members, so it must end before they are destroyed; destroying
    // a std::thread that is still joinable would also terminate the program.
    cancel_ = true;
    join();
}

void LiveChecker::join() {
    if (worker_.joinable()) worker_.join();
}

// Only raises the flag and does not wait. A result already stored stays available to take.
void LiveChecker::cancel() {
    if (busy_) cancel_ = true;
}

// Blocks until the previous run has ended. The flag may be lowered only after the join, or the old
// worker could miss the request to stop.
void LiveChecker::start(LiveCheckRequest request) {
    cancel_ = true;
    join();
    cancel_ = false;
    busy_ = true;
    worker_ = std::thread([this, request = std::move(request)]() {
        term::blockEndingSignalsInThisThread();
        // On Linux the niceness is the thread's, and the tool it starts inherits it.
        ::setpriority(PRIO_PROCESS, 0, kLiveNiceness);
        LiveCheckResult r = runLiveCheck(request, [this] { return cancel_.load(); });
        // A cancelled result is dropped. A finished one is stored before busy_ falls, so whoever
        // sees the checker idle can already take it; one not taken is replaced by the next.
        if (!r.cancelled) {
            const std::lock_guard<std::mutex> lock(mutex_);
            result_ = std::move(r);
        }
        busy_ = false;
    });
}

std::optional<LiveCheckResult> LiveChecker::take() {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::optional<LiveCheckResult> r = std::move(result_);
    // A moved-from optional still counts as holding a value, so without the reset the next call
    // would hand out an emptied result.
    result_.reset();
    return r;
}

}  // namespace toolchain
