// The outcome of one build step: its status text and whether it failed.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolchain/message_table.h"

namespace toolchain {

enum class StepStatus : std::uint8_t { Success, Warnings, Errors, NoErrorFile, NotReadable, Stopped };

// "Success", "Warnings", "Errors", "No errorfile!", "Errors, but not readable! ",
// "Stopped" (the user ended the tool).
std::string_view statusText(StepStatus status);

struct StepOutcome {
    StepStatus status = StepStatus::Success;
    bool failed = false;
};

// `messages` is empty when the message file could not be opened. A tool that
// ends with a non-zero exit code (or was cancelled) and left no readable
// message has failed, in either mode: a link that fails silently must not
// count as a success.
StepOutcome evaluateStep(StepMode mode, const std::optional<MessageTable>& messages,
                         int errorType, int exitCode, bool cancelled);

// Whether the box of an assemble step shows the key prompt and waits.
struct KeyWait {
    bool prompt = false;
    bool wait = false;
};
KeyWait assembleKeyWait(bool waitFlag, bool projectOpen, bool singleStep, bool failed,
                        bool keypressPreference, StepStatus status);

// What a link step asks of the user once it is done.
enum class LinkKeyAction : std::uint8_t {
    None,
    PromptAndWait,        // "Press any key"
    WarningsEnterToRun,   // "Warnings : ENTER = Run", one key read
};
LinkKeyAction linkKeyAction(bool waitFlag, bool keypressPreference, int warnings, int errors);

// A link with messages fails (and opens the window) unless it had warnings
// only and the key read was Enter.
bool linkFailedByMessages(const std::optional<MessageTable>& messages, bool enterPressed);

// Where "--more--" interrupts the listing of a tool's output: the index of
// the first line of each new page. A line counts the rows it takes on a
// screen `width` columns wide (1 for a line of up to `width` - 1 columns, 2
// up to twice that, ...) toward a page of `pageLines` rows.
std::vector<std::size_t> listingPageStarts(const std::vector<std::string>& lines, int pageLines = 19,
                                           int width = 80);
// The page of a screen `rows` high: every row but the one of "--more--".
int listingPageLines(int rows);

// The lines written under the listing: "Errors : n    Warnings : m" and
// the status with ", press any key...".
std::vector<std::string> listingSummary(int errors, int warnings, StepStatus status);

}  // namespace toolchain
