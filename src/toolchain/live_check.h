// The live check: the selected tool run in the background on the text of an
// edit window as it stands, unsaved, with its messages mapped back to the
// window's file. The text goes to a copy in a folder of the private
// temporary directory; the tool runs in the source's directory with that
// directory first on its include path, so relative includes resolve as they
// do for the real file, and its output goes to the same folder. The user's
// file and its object are never written.
#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "toolchain/command_runner.h"
#include "toolchain/message_table.h"
#include "toolchain/tool_definition.h"

namespace toolchain {

struct LiveCheckRequest {
    ToolDefinition tool;     // with the user's settings put in; copied for the worker
    ToolKind kind = ToolKind::Assembler;
    std::string program;     // the tool's program (a path, or a name looked up on PATH)
    std::string source;      // the window's file, full path
    std::string text;        // the window's text, lines joined by "\n"
    std::filesystem::path workDir;  // the check's own folder in the private temporary directory
    std::uint64_t version = 0;      // the text's change count when it was taken
};

struct LiveDiagnostic {
    std::string file;  // full path; the window's file for its own lines
    long line = 0;     // 1-based; 0 when the message names none
    MessageKind kind = MessageKind::Error;
    std::string text;
    bool operator==(const LiveDiagnostic&) const = default;
};

// One line of the assembler's listing: where the source line's code starts
// and its bytes (a macro's call line carries the bytes of its expansion).
struct CodeLine {
    long line = 0;  // 1-based line of the window's text
    std::uint64_t address = 0;
    std::vector<std::uint8_t> bytes;
    bool operator==(const CodeLine&) const = default;
};

struct LiveCheckResult {
    std::uint64_t version = 0;
    std::string source;
    bool started = true;        // false: the tool's program could not be run
    bool cancelled = false;
    std::string failure;        // why the tool could not be run
    std::vector<LiveDiagnostic> diagnostics;
    int elsewhere = 0;          // messages in other files (the includes)
    bool haveCode = false;      // a listing was read
    std::vector<CodeLine> code; // by line, for the machine-code column
};

// The command line of a check, without running it (for the tests and the
// runner): the copy's name, the folder the tool runs in, the capture file,
// the listing the tool is asked for (empty: none), and the environment entry.
struct LiveCheckCommand {
    std::string commandLine;
    std::filesystem::path copy;
    std::filesystem::path toolDir;
    std::filesystem::path capture;
    std::filesystem::path listing;
    std::vector<std::string> environment;
};
LiveCheckCommand liveCheckCommand(const LiveCheckRequest& request);

// Runs one check to its end (or until `cancel` says so) on this thread.
LiveCheckResult runLiveCheck(const LiveCheckRequest& request, const CancelHook& cancel = {});

// The message text of an assemble-mode entry (after its place).
std::string entryText(const MessageEntry& entry);
// The kind of an assemble-mode entry ("0012,Warning (...)").
MessageKind entryKind(const MessageEntry& entry);

// Reads a nasm/yasm listing ("    12 0000002A 48 8B 04 25 ..." with
// continuation lines "    13 0000002E-..."): the bytes of each line of the
// main file. Lines of macro bodies and included files (nasm writes their
// line numbers in their own counting, nested with "<n>") are added to the
// nearest preceding line of the main file at nesting level 0.
std::vector<CodeLine> readNasmListing(std::string_view listing);
// Reads a yasm listing: listing lines numbered in their own counting, with
// "%line N+M file" lines saying which source line comes next and by how
// much the count grows (0 through a macro's expansion, so its bytes fall to
// the calling line). Lines of other files are left out.
std::vector<CodeLine> readYasmListing(std::string_view listing, std::string_view mainFileName);
// Reads a GNU as listing ("   3 0000 B8010000  	mov $1, %eax" and
// continuation lines "   3      00"): the main file's lines only.
std::vector<CodeLine> readGasListing(std::string_view listing, std::string_view mainFileName);

// One check at a time on a worker thread of its own; a new start or cancel()
// ends the check in progress (its process group is killed). The worker runs
// niced and its tool inherits that.
class LiveChecker {
public:
    LiveChecker() = default;
    ~LiveChecker();
    LiveChecker(const LiveChecker&) = delete;
    LiveChecker& operator=(const LiveChecker&) = delete;

    void start(LiveCheckRequest request);
    void cancel();
    bool busy() const { return busy_.load(); }
    // The result of the last check that ran to its end, once.
    std::optional<LiveCheckResult> take();

private:
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> busy_{false};
    std::mutex mutex_;
    std::optional<LiveCheckResult> result_;
    void join();
};

}  // namespace toolchain
