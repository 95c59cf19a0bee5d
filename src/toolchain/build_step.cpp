/*
 * Judges a finished tool run by its parsed messages, exit code and cancel flag, and works out what
 * the user is asked and how the output is split into pages. The status and failure from
 * evaluateStep fit the inputs of assembleKeyWait, while the link functions go by message counts
 * and the key read. No state is kept between calls.
 */
#include "toolchain/build_step.h"

#include <algorithm>

namespace toolchain {

// There is no default case, so a compiler can warn when a new status lacks a text.
std::string_view statusText(StepStatus status) {
    switch (status) {
        case StepStatus::Success: return "Success";
        case StepStatus::Warnings: return "Warnings";
        case StepStatus::Errors: return "Errors";
        case StepStatus::NoErrorFile: return "No errorfile!";
        case StepStatus::NotReadable: return "Errors, but not readable! ";
        case StepStatus::Stopped: return "Stopped";
    }
    return {};
}

// Later checks override earlier ones, so their order matters. Exit code 1 with no entries ends as
// NotReadable and fails, whereas exit code 1 with one listed warning stays Warnings and does not
// fail.
StepOutcome evaluateStep(StepMode mode, const std::optional<MessageTable>& messages,
                         int errorType, int exitCode, bool cancelled) {
    StepOutcome out;
    if (!messages) {
        out.status = (mode == StepMode::Assemble && errorType == 2) ? StepStatus::Success
                                                                      : StepStatus::NoErrorFile;
    } else if (messages->errors > 0) {
        out.status = StepStatus::Errors;
    } else if (messages->warnings > 0) {
        out.status = StepStatus::Warnings;
    }
    bool noMessages = !messages || messages->entries.empty();
    if ((exitCode != 0 || cancelled) && noMessages) out.status = StepStatus::NotReadable;
    // A tool the user ended left whatever it had written so far: that is no
    // reading error.
    if (cancelled) {
        out.status = StepStatus::Stopped;
        out.failed = true;
    }
    out.failed = out.failed || out.status == StepStatus::NotReadable || out.status == StepStatus::Errors;
    return out;
}

// With a project open, a step that is not single neither prompts nor waits unless it failed.
// Without a project the prompt is shown, but a failure with status Errors waits only if the
// preference is set.
KeyWait assembleKeyWait(bool waitFlag, bool projectOpen, bool singleStep, bool failed,
                        bool keypressPreference, StepStatus status) {
    if (!waitFlag) return {};
    KeyWait k;
    k.prompt = !projectOpen || failed || singleStep;
    // The user reads why the step ended: unreadable output, or the stop.
    bool asked = keypressPreference || status == StepStatus::NotReadable || status == StepStatus::Stopped;
    k.wait = (asked && (!projectOpen || singleStep)) || (projectOpen && failed);
    if (k.wait) k.prompt = true;
    return k;
}

// The wait preference wins over warnings, so Enter to run is offered only without it and with no
// errors.
LinkKeyAction linkKeyAction(bool waitFlag, bool keypressPreference, int warnings, int errors) {
    if (waitFlag && keypressPreference) return LinkKeyAction::PromptAndWait;
    if (warnings > 0 && errors == 0) return LinkKeyAction::WarningsEnterToRun;
    return LinkKeyAction::None;
}

// No messages means no failure here; a silent non-zero exit is caught by evaluateStep. Entries
// that are neither errors nor warnings fail even after Enter.
bool linkFailedByMessages(const std::optional<MessageTable>& messages, bool enterPressed) {
    if (!messages || messages->entries.empty()) return false;
    bool warningsOnly = messages->errors == 0 && messages->warnings > 0;
    return !(warningsOnly && enterPressed);
}

// A page ends after the line that fills it, and lines are never split: 40 one-row lines with pages
// of 19 give the starts 19 and 38.
std::vector<std::size_t> listingPageStarts(const std::vector<std::string>& lines, int pageLines, int width) {
    std::vector<std::size_t> starts;
    pageLines = std::max(1, pageLines);
    const int perRow = std::max(1, width - 1);
    int used = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        int cols = 0;
        // UTF-8 continuation bytes are skipped, so a two-byte letter counts as one column.
        for (unsigned char c : lines[i])
            if ((c & 0xC0) != 0x80) ++cols;
        // Rounds up to whole rows: at width 80 a row holds 79 columns, so 79 take one row and 80
        // take two. An empty line still takes one.
        used += std::min(pageLines, std::max(1, (cols + perRow - 1) / perRow));
        // No page starts after the last line, so the listing does not pause with nothing left to
        // show.
        if (used >= pageLines && i + 1 < lines.size()) {
            starts.push_back(i + 1);
            used = 0;
        }
    }
    return starts;
}

int listingPageLines(int rows) { return std::max(1, rows - 1); }

std::vector<std::string> listingSummary(int errors, int warnings, StepStatus status) {
    return {"", "Errors : " + std::to_string(errors) + "    Warnings : " + std::to_string(warnings), "",
            std::string(statusText(status)) + ", press any key..."};
}

}  // namespace toolchain
