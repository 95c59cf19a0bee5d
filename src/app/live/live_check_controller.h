// The live check in the application: when typing pauses in the focused edit
// window of an assembly or C source, its text goes to the selected tool in
// the background; the answer marks the window's lines, the cursor line's
// message shows on the status line, Alt+F8 and Alt+F7 go to the next and
// previous marked line, and the machine-code column shows the code of each
// line. A new edit cancels a check in progress; nothing is checked while a
// build, a run or a debugging session uses the tools.
#pragma once
#include <chrono>
#include <cstdint>
#include <string>

#include "app/controller.h"
#include "app/settings/ide_settings.h"
#include "asmtools/source_tools_context.h"
#include "toolchain/live_check.h"
#include "toolchain/tool_definition.h"

namespace asmtools {
class AsmEditor;
}

namespace app {

struct LiveRecords {
    const IdeSettings& settings;
    const toolchain::ToolTables& tools;
    const asmtools::SourceToolsContext& sourceTools;
    const std::string& tempDir;  // ends in "/"
};

class LiveCheckController : public Controller {
public:
    class Host {
    public:
        virtual ~Host() = default;
        // The editor of the focused edit window; null for none.
        virtual asmtools::AsmEditor* focusedSourceEditor() = 0;
        // A debugging session holds the tools.
        virtual bool toolsInUse() = 0;
        // The status line's live text (empty: none).
        virtual void showLiveNotice(const std::string& text) = 0;
        // How often the program is idle while nothing is typed.
        virtual void setIdleInterval(int ms) = 0;
    };

    LiveCheckController(Host& host, LiveRecords records);

    void addCommands(CommandDispatcher& table) override;
    // On every idle pass: starts a check once typing paused, takes results.
    void idle();
    // Every edit: a check in progress is of an old text.
    void textEdited();
    // A build or a debugging session takes the tools.
    void stop();

    bool codeColumnShown() const { return codeColumn_; }

private:
    using Clock = std::chrono::steady_clock;
    Host& host_;
    LiveRecords r_;
    toolchain::LiveChecker checker_;
    // The text seen last: whose, its change count, since when.
    const asmtools::AsmEditor* seenEditor_ = nullptr;
    std::uint64_t seenCount_ = 0;
    Clock::time_point changedAt_{};
    // The check started last: for which editor, file and text.
    const asmtools::AsmEditor* checkedEditor_ = nullptr;
    std::string checkedFile_;
    std::uint64_t checkedCount_ = 0;
    bool checkedOnce_ = false;
    std::string failureSaid_;  // a failing tool is said once
    std::string notice_;
    bool codeColumn_ = false;
    bool pollingOften_ = false;

    // The idle passes come often while a check may start or is running.
    void pollOften(bool on);
    bool wanted(const asmtools::AsmEditor& editor) const;
    void startCheck(asmtools::AsmEditor& editor);
    void takeResult();
    void updateNotice(asmtools::AsmEditor* editor);
    void goToMarked(bool forward);
    void toggleCodeColumn();
};

}  // namespace app
